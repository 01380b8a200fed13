#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

#include <cmath>
#include <ostream>

// For handing the player traps as chests would, and reading back their levels and charges.
namespace vusk::drive {
namespace {

game::TrapManager& LoadedTraps(Driver& driver) {
    driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded() && game::ManagerCollection::Get<game::TrapManager>();
        },
        "the traps to load");
    return *game::ManagerCollection::Get<game::TrapManager>();
}

/// Hands over copies of a trap as a chest would: it is made available first, then the first copy adopts it.
void WinTrap(const Call& call) {
    auto& traps = LoadedTraps(call.driver);
    const auto trap = traps.GetTrapByStringId(call.Word(0));
    if (!trap) {
        throw Failure("there is no trap " + call.Word(0));
    }
    const int copies = static_cast<int>(std::lround(call.Number(1, 1)));
    if (copies < 1) {
        throw Failure("win at least one copy");
    }
    if (!trap->IsUnlocked()) {
        trap->Unlock();
    }
    trap->AddDuplicates(copies);
    call.driver.Frames();
}

/// One line for each owned trap: its level, copies, charges and whether it stands in a room.
void PrintTraps(const Call& call) {
    for (const auto& trap : LoadedTraps(call.driver).GetOwnedTraps()) {
        call.out << Format("{0} level {1} copies {2} charges {3}/{4}{5}{6}\n", trap->Id(), trap->Level(),
                           trap->Duplicates(), trap->Charges(), trap->MaxCharges(),
                           trap->IsAssigned() ? Format(" in {0}:{1}", trap->EnvironmentIndex(), trap->RoomIndex()) : "",
                           trap->IsNew() ? " new" : "");
    }
}

} // namespace

Commands TrapCommands() {
    return {
        {"win-trap TRAP [COPIES]", WinTrap},
        {"traps", PrintTraps},
    };
}

} // namespace vusk::drive
