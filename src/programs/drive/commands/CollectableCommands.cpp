#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

#include <cmath>
#include <ostream>

// For handing the player monsters and hurting them, without playing the chests and raids that would.
namespace vusk::drive {
namespace {

game::Defender& DefenderNamed(Driver& driver, const std::string& id) {
    driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded() && game::ManagerCollection::Get<game::CharacterManager>();
        },
        "the monsters to load");
    const auto manager = game::ManagerCollection::Get<game::CharacterManager>();
    for (const auto& defender : manager->Defenders()) {
        if (defender->Id() == id) {
            return *defender;
        }
    }
    throw Failure("there is no monster " + id);
}

/// Hands over copies of a monster as a chest would: the first adopts it, the others count towards its next level.
void Win(const Call& call) {
    game::Defender& defender = DefenderNamed(call.driver, call.Word(0));
    const int copies = static_cast<int>(std::lround(call.Number(1, 1)));
    if (copies < 1) {
        throw Failure("win at least one copy");
    }
    if (defender.CanBeUnlocked()) {
        defender.Unlock();
    }
    defender.AddDuplicates(copies);
    if (const auto manager = game::ManagerCollection::Get<game::CharacterManager>()) {
        manager->OnDefenderPurchased.Raise(defender, copies);
    }
    call.driver.Frames();
}

/// Deals a monster a blow that kills it, so that it begins to wait for its revival.
void Slay(const Call& call) {
    game::Defender& defender = DefenderNamed(call.driver, call.Word(0));
    if (!defender.IsOwned()) {
        throw Failure("the player does not own " + defender.Id());
    }
    defender.Kill();
    if (defender.IsAlive()) {
        throw Failure(defender.Id() + " did not die");
    }
    game::Profile::Instance()->QueueSave(&defender);
    call.driver.Frames();
}

void PrintMonsters(const Call& call) {
    const auto manager = game::ManagerCollection::Get<game::CharacterManager>();
    if (!manager) {
        throw Failure("there is no character manager");
    }
    for (const auto& defender : manager->Defenders()) {
        if (defender->IsOwned()) {
            call.out << Format("{0} level {1} copies {2} health {3}/{4}\n", defender->Id(), defender->Level(),
                               defender->Duplicates(), defender->Health(), defender->MaxHealth());
        }
    }
}

} // namespace

Commands CollectableCommands() {
    return {
        {"win MONSTER [COPIES]", Win},
        {"slay MONSTER", Slay},
        {"monsters", PrintMonsters},
    };
}

} // namespace vusk::drive
