#include "base/Enum.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

// For opening a feature's lock as the player's first steps would, such as the store that skipping the audit timer
// needs while the store itself does not exist.
namespace vusk::drive {
namespace {

void UnlockArea(const Call& call) {
    const auto area = ParseEnum<game::GameAreas>(call.Word(0));
    if (!area || *area == game::GameAreas::Invalid) {
        throw Failure("there is no game area " + call.Word(0));
    }
    call.driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded() && game::ManagerCollection::Get<game::GameAreaManager>();
        },
        "the game areas to load");
    game::ManagerCollection::Get<game::GameAreaManager>()->UnlockArea(*area);
    call.driver.Frames();
}

} // namespace

Commands AreaCommands() {
    return {
        {"unlock AREA", UnlockArea},
    };
}

} // namespace vusk::drive
