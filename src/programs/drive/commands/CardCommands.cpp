#include "base/Format.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "programs/drive/Failure.h"
#include "programs/drive/commands/AllCommands.h"

#include <cmath>
#include <ostream>

// For handing the player spell cards and relic shards as chests and events would, and reading back what they own.
namespace vusk::drive {
namespace {

template <class Manager>
Manager& Loaded(Driver& driver) {
    driver.WaitUntil(
        [] {
            const auto profile = game::Profile::Instance();
            return profile && profile->IsLoaded() && game::ManagerCollection::Get<Manager>();
        },
        "the collectables to load");
    return *game::ManagerCollection::Get<Manager>();
}

int Copies(const Call& call) {
    const int copies = static_cast<int>(std::lround(call.Number(1, 1)));
    if (copies < 1) {
        throw Failure("win at least one copy");
    }
    return copies;
}

/// Hands over copies of a card as a chest would: it is made available first, then the first copy adopts it.
void WinCard(const Call& call) {
    auto& cards = Loaded<game::SpellCardManager>(call.driver);
    const auto card = cards.GetSpellCardByStringId(call.Word(0));
    if (!card) {
        throw Failure("there is no spell card " + call.Word(0));
    }
    if (!card->IsUnlocked()) {
        card->Unlock();
    }
    card->AddDuplicates(Copies(call));
    call.driver.Frames();
}

void PrintCards(const Call& call) {
    for (const auto& card : Loaded<game::SpellCardManager>(call.driver).SpellCards()) {
        call.out << Format("{0} {1} level {2} copies {3}{4}\n", card->Id(), ToString(card->GetLockState()),
                           card->Level(), card->Duplicates(), card->IsNew() ? " new" : "");
    }
}

/// Hands over shards of a relic as an event reward does: a relic not bought yet is granted, and shown, first.
void WinShards(const Call& call) {
    auto& relics = Loaded<game::ArtifactManager>(call.driver);
    const auto relic = relics.GetArtifactByID(call.Word(0));
    if (!relic) {
        throw Failure("there is no relic " + call.Word(0));
    }
    relics.AcquireArtifactShard(*relic);
    relic->AddDuplicates(Copies(call));
    call.driver.Frames();
}

void PrintRelics(const Call& call) {
    for (const auto& relic : Loaded<game::ArtifactManager>(call.driver).Artifacts()) {
        call.out << Format("{0} level {1} shards {2}\n", relic->Id(), relic->Level(), relic->Duplicates());
    }
}

/// The gold per second that the rooms make now, with every multiplier.
void PrintIncome(const Call& call) {
    Loaded<game::ArtifactManager>(call.driver);
    const auto rooms = game::CurrencyGeneratorManager::Instance();
    if (!rooms) {
        throw Failure("there are no rooms");
    }
    call.out << Format("income {0}\n", rooms->CalculateTotalMultipliedOutputPerSecond(game::MultiplierTypes::All));
}

} // namespace

Commands CardCommands() {
    return {
        {"win-card CARD [COPIES]", WinCard},
        {"cards", PrintCards},
        {"win-shards RELIC [SHARDS]", WinShards},
        {"relics", PrintRelics},
        {"income", PrintIncome},
    };
}

} // namespace vusk::drive
