/*
 * Turns a chest's content into the flat list of steps that the reveal and the summary both walk
 * through. BuildQueue supplies the content and the manager lookups, and PopulateRewardsQueue sorts
 * copies of the three collectable lists, merges them with pets and relics one entry per pass, and
 * appends the currencies. The lookups decide which ids are known, what is owned and how rare it
 * is, so the order reflects ownership at the moment the queue is built.
 */
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/collectables/artifacts/ArtifactManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"

#include <algorithm>
#include <tuple>

// The order in which a chest's content is revealed, apart from the showing of it: new finds by falling rarity, then
// pets, then duplicates, relic shards and the currencies.

namespace vusk::game {

// The getters are matched to the struct's fields by position: defender, trap, spell card,
// artifact. They share one type, so swapping two would still compile. Each fetches its manager
// when called, and a missing manager gives null, just like an unknown id.
ChestOpenScreen::CollectableLookups ChestOpenScreen::CollectableLookups::FromManagers() {
    return {
        [](const std::string& id) -> std::shared_ptr<ICollectable> {
            const auto owner = ManagerCollection::Get<CharacterManager>();
            return owner ? owner->GetDefenderByStringId(id) : nullptr;
        },
        [](const std::string& id) -> std::shared_ptr<ICollectable> {
            const auto owner = ManagerCollection::Get<TrapManager>();
            return owner ? owner->GetTrapByStringId(id) : nullptr;
        },
        [](const std::string& id) -> std::shared_ptr<ICollectable> {
            const auto owner = ManagerCollection::Get<SpellCardManager>();
            return owner ? owner->GetSpellCardByStringId(id) : nullptr;
        },
        [](const std::string& id) -> std::shared_ptr<ICollectable> {
            const auto owner = ManagerCollection::Get<ArtifactManager>();
            return owner ? owner->GetArtifactByID(id) : nullptr;
        },
    };
}

void ChestOpenScreen::SortCollectables(RewardContent::List& rewards, const GetICollectableFromID& collectableGetter) {
    // As a key, so that the order is strict even among rewards whose ids name nothing.
    const auto key = [&](const CharacterReward& reward) {
        const auto collectable = collectableGetter(reward.ID);
        if (!collectable) {
            // Sorts before every known collectable, since those start with 1.
            return std::tuple(0, 0, 0);
        }
        // Tuples compare left to right, and the negated rarity puts higher values first. An
        // unowned rarity 3 gives (1, 0, -3), ahead of an unowned rarity 1 at (1, 0, -1) and an
        // owned rarity 5 at (1, 1, -5).
        return std::tuple(1, collectable->IsOwned() ? 1 : 0, -static_cast<int>(collectable->Rarity()));
    };
    // Rewards with equal keys keep the order they had in the content.
    std::ranges::stable_sort(rewards, {}, key);
}

namespace {

/// The head of one list during the merge of the reveal.
struct Head {
    // Borrowed: the list must outlive the head and must not be changed while the merge runs.
    const RewardContent::List* list;
    std::size_t index = 0;
    ChestOpenScreen::GetICollectableFromID lookup;
    PendingRewardType newType;
    PendingRewardType duplicateType;
    // Set whenever Done is false after Settle, which lets the merge read it without a null check.
    std::shared_ptr<ICollectable> collectable;

    bool Done() const { return index >= list->size(); }
    /// Passes over entries whose ids name nothing, and looks up the one it stops at.
    void Settle() {
        collectable = nullptr;
        // Done is tested first, so the index stays within the list. An entry that is already
        // settled is simply looked up again.
        while (!Done() && !(collectable = lookup((*list)[index].ID))) {
            ++index;
        }
    }
};

} // namespace

std::vector<PendingReward> ChestOpenScreen::PopulateRewardsQueue(const RewardContent& content, bool isAuditRaidChest,
                                                                 const CollectableLookups& lookups) {
    // The content is const and sorting works in place, hence the copies. Pets and artifacts are
    // not sorted and keep the content's order.
    RewardContent::List characters = content.Characters;
    RewardContent::List traps = content.Traps;
    RewardContent::List spells = content.Spells;
    SortCollectables(characters, lookups.defender);
    SortCollectables(traps, lookups.trap);
    SortCollectables(spells, lookups.spellCard);

    // The pet placeholder stands for any pet id.
    const GetICollectableFromID pet = [](const std::string& id) {
        return ICollectableUtils::GetCollectable(LimitedTimeOfferType::Pet, id);
    };
    Head collectables[] = {
        {&characters, 0, lookups.defender, PendingRewardType::NewCharacter, PendingRewardType::DuplicateCharacter},
        {&traps, 0, lookups.trap, PendingRewardType::NewTrap, PendingRewardType::DuplicateTrap},
        {&spells, 0, lookups.spellCard, PendingRewardType::NewSpellCard, PendingRewardType::DuplicateSpellCard},
    };
    Head pets{&content.Pets, 0, pet, PendingRewardType::NewPet, PendingRewardType::NewPet};
    Head relics{&content.Artifacts, 0, lookups.artifact, PendingRewardType::DuplicateArtifactShard,
                PendingRewardType::DuplicateArtifactShard};

    std::vector<PendingReward> queue;
    // Moving the index leaves head.collectable on the entry just taken, so Settle has to run
    // before the head is examined again.
    const auto take = [&](Head& head, PendingRewardType type) {
        queue.push_back({type, (*head.list)[head.index], -1});
        ++head.index;
    };
    // Of the heads that match, the rarest; on equal rarity the earlier kind, monsters before traps before cards.
    const auto rarest = [&](bool owned) -> Head* {
        Head* best = nullptr;
        for (Head& head : collectables) {
            // Sorting put the unowned entries of each list first, so looking at the heads is
            // enough: when no head is unowned, no unowned entry is left further back.
            if (!head.Done() && head.collectable->IsOwned() == owned &&
                (!best || head.collectable->Rarity() > best->collectable->Rarity())) {
                best = &head;
            }
        }
        return best;
    };
    // Each pass takes one entry or ends the loop. With an unowned monster of rarity 2, an owned
    // monster of rarity 4, an unowned trap of rarity 3 and a pet, the order is trap, new monster,
    // pet, duplicate monster.
    while (true) {
        for (Head& head : collectables) {
            head.Settle();
        }
        pets.Settle();
        relics.Settle();
        if (Head* fresh = rarest(false)) {
            take(*fresh, fresh->newType);
        } else if (!pets.Done()) {
            take(pets, PendingRewardType::NewPet);
        } else if (Head* duplicate = rarest(true)) {
            take(*duplicate, duplicate->duplicateType);
        } else if (!relics.Done()) {
            take(relics, PendingRewardType::DuplicateArtifactShard);
        } else {
            break;
        }
    }

    // The empty CharacterReward is how the summary tells an amount from a collectable.
    const auto currency = [&](PendingRewardType type, double amount) { queue.push_back({type, std::nullopt, amount}); };
    if (content.SoftCurrency > 0) {
        currency(PendingRewardType::SoftCurrency, content.SoftCurrency);
    }
    if (content.PremiumCurrency > 0) {
        currency(PendingRewardType::PremiumCurrency, content.PremiumCurrency);
    }
    if (content.PrestigeCurrency > 0) {
        currency(PendingRewardType::PrestigeCurrency, content.PrestigeCurrency);
    }
    // A step of its own, next to any prestige in the content, and queued even when the amount is
    // 0.
    if (isAuditRaidChest) {
        const auto prestige = ManagerCollection::Get<PrestigeManager>();
        currency(PendingRewardType::PrestigeCurrency, prestige ? prestige->GetLastRaidPrestigeEarnAmount() : 0.0);
    }
    if (content.RaidKeysCurrency > 0) {
        currency(PendingRewardType::RaidKeyCurrency, content.RaidKeysCurrency);
    }
    if (content.PoisonCurrency > 0) {
        currency(PendingRewardType::PoisonCurrency, content.PoisonCurrency);
    }
    return queue;
}

std::vector<PendingReward> ChestOpenScreen::BuildQueue(const Chest& chest) const {
    // A chest without a definition counts as not being an audit.
    const bool isAudit = chest.Definition() && chest.Definition()->GetChestMode() == ChestMode::AuditRaid;
    return PopulateRewardsQueue(*chest.GetCombinedContent(), isAudit, CollectableLookups::FromManagers());
}

} // namespace vusk::game
