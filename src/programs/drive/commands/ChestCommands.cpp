#include "base/Format.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/FreeChestManager.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

#include <ostream>

// For handing the player chests as the game's features do, and reading back what is owed and owned.
namespace vusk::drive {
namespace {

void WaitForProfile(Driver& driver) {
    driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded() && game::ManagerCollection::Get<game::ChestRewardManager>();
        },
        "the chests to load");
}

std::shared_ptr<game::Chest> MakeChest(const std::string& id) {
    const auto chest = game::ManagerCollection::Get<game::ChestManager>()->MakeChest(id);
    if (!chest) {
        throw Failure("there is no chest " + id);
    }
    return chest;
}

/// One chest opens as the free chest or an inbox message gives it; several open in one screen, as event prizes do.
void GiveChest(const Call& call) {
    WaitForProfile(call.driver);
    auto& flow = *game::ManagerCollection::Get<game::ChestRewardManager>();
    std::vector<std::shared_ptr<game::Chest>> chests;
    for (const std::string& id : Split(call.Rest(0), ' ')) {
        if (!id.empty()) {
            chests.push_back(MakeChest(id));
        }
    }
    if (chests.size() == 1) {
        flow.ObtainChest(chests.front(), game::EconomyTracking::Context::Debug, nullptr, false);
    } else {
        flow.StartRoutine(
            flow.ObtainMultipleChestRoutine(chests, game::EconomyTracking::Context::Debug, nullptr, false));
    }
    call.driver.Frames();
}

/// Readies a chosen free chest at once, as the tutorial does.
void ReadyFreeChest(const Call& call) {
    WaitForProfile(call.driver);
    auto& free = *game::ManagerCollection::Get<game::FreeChestManager>();
    free.ForceNextFreeChest(call.Word(0));
    if (free.NextChestId() != call.Word(0)) {
        throw Failure("the free chest table has no " + call.Word(0));
    }
    free.SetChestAvailable();
    call.driver.Frames();
}

/// Sets the day's limit of gem chests, as an edition with a cap would, until the next start.
void ChestCap(const Call& call) {
    WaitForProfile(call.driver);
    game::ManagerCollection::Get<game::ChestCapManager>()->SetChestCap(SaturatingCast<int>(call.Number(0)));
    call.driver.Frames();
}

/// What the chests owe, and the monsters that the player owns with their copies.
void PrintChests(const Call& call) {
    WaitForProfile(call.driver);
    call.out << Format("owed {0}\n", game::ManagerCollection::Get<game::ChestRewardManager>()->PendingRewardCount());
    for (const auto& defender : game::ManagerCollection::Get<game::CharacterManager>()->GetOwnedDefenders()) {
        call.out << Format("{0} copies {1}\n", defender->Id(), defender->Duplicates());
    }
}

} // namespace

Commands ChestCommands() {
    return {
        {"give-chest CHEST...", GiveChest},
        {"ready-free-chest CHEST", ReadyFreeChest},
        {"chest-cap COUNT", ChestCap},
        {"chests", PrintChests},
    };
}

} // namespace vusk::drive
