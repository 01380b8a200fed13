/*
 * Turns a reward row into the options that a roll can choose from, and works out the least number
 * of collectables it promises. Rarity slots become options with an empty id and a rarity, while
 * named rewards, pets and artifacts carry an id and Rarity::None. Event rewards are built
 * separately, one option per call, and marked with the LTEReward origin. A range whose maximum is
 * 0 or less yields no option.
 */
#include "game/rewards/chests/RewardDefinition.h"

#include <cmath>

namespace vusk::game {

using Option = RewardDefinition::CharacterRewardOption;

void RewardSlot::Describe(engine::Type<RewardSlot>& type) {
    type.Field("chance", &RewardSlot::chance).Field("min", &RewardSlot::min).Field("max", &RewardSlot::max);
}

void NamedReward::Describe(engine::Type<NamedReward>& type) {
    type.Field("id", &NamedReward::id).Field("min", &NamedReward::min).Field("max", &NamedReward::max);
}

void CollectableRewardSlots::Describe(engine::Type<CollectableRewardSlots>& type) {
    using Slots = CollectableRewardSlots;
    type.Field("common", &Slots::common)
        .Field("common2", &Slots::common2)
        .Field("rare", &Slots::rare)
        .Field("rare2", &Slots::rare2)
        .Field("epic", &Slots::epic)
        .Field("epic2", &Slots::epic2)
        .Field("named", &Slots::named)
        .Field("named2", &Slots::named2)
        .Field("eventCommon", &Slots::eventCommon)
        .Field("eventRare", &Slots::eventRare)
        .Field("eventEpic", &Slots::eventEpic);
}

void RewardDefinition::Describe(engine::Type<RewardDefinition>& type) {
    using Row = RewardDefinition;
    // The field names differ from the members in places: raidKeys is bound to m_raidKeysCurrency
    // and spellCards to m_spellCards.
    type.Field("rewardId", &Row::m_rewardId)
        .Field("softCurrency", &Row::m_softCurrency)
        .Field("softCurrencyMinutes", &Row::m_softCurrencyMinutes)
        .Field("premiumCurrency", &Row::m_premiumCurrency)
        .Field("prestigeCurrency", &Row::m_prestigeCurrency)
        .Field("raidKeys", &Row::m_raidKeysCurrency)
        .Field("poison", &Row::m_poison)
        .Field("monsters", &Row::m_monsters)
        .Field("traps", &Row::m_traps)
        .Field("spellCards", &Row::m_spellCards)
        .Field("petId", &Row::m_petId)
        .Field("artifactShards", &Row::m_artifactShards)
        .Field("artifactId", &Row::m_artifactId)
        .Field("isSpecialReward", &Row::m_isSpecialReward);
}

namespace {

/// The slots in the order in which they are rolled, with their rarities.
std::array<std::pair<const RewardSlot*, Rarity>, 6> SlotsInOrder(const CollectableRewardSlots& slots) {
    // The array holds pointers into the argument, so the slots must outlive it. A new rarity slot
    // has to be added here to count in both MinimumOf and OptionsOf.
    return {{{&slots.common, Rarity::Common},
             {&slots.common2, Rarity::Common},
             {&slots.rare, Rarity::Rare},
             {&slots.rare2, Rarity::Rare},
             {&slots.epic, Rarity::Epic},
             {&slots.epic2, Rarity::Epic}}};
}

} // namespace

int RewardDefinition::MinimumOf(const CollectableRewardSlots& slots) {
    int minimum = 0;
    for (const auto& [slot, rarity] : SlotsInOrder(slots)) {
        // Only the whole part of the chance counts: a chance of 2.5 with a minimum of 3 adds 2 * 3
        // = 6, and a chance of 0.8 adds nothing. Named and event rewards are left out of this sum.
        minimum += static_cast<int>(std::floor(slot->chance)) * slot->min;
    }
    return minimum;
}

int RewardDefinition::MinimumCollectableRewards() const {
    // Pets and artifact shards are not part of the total.
    return MinimumMonsterCollectableRewards() + MinimumTrapCollectableRewards() + MinimumSpellCardCollectableRewards();
}

// Keeps the rolling order: rarity slots first, then the named rewards. With a common maximum of 3,
// a named id with a maximum of 0 and all else empty, the result is the one common option.
std::vector<Option> RewardDefinition::OptionsOf(const CollectableRewardSlots& slots) {
    std::vector<Option> options;
    for (const auto& [slot, rarity] : SlotsInOrder(slots)) {
        // A slot's minimum is not checked: a maximum above 0 is enough.
        if (slot->max > 0) {
            options.push_back({"", rarity, slot->min, slot->max, slot->chance, RewardOrigin::Definition});
        }
    }
    for (const NamedReward* named : {&slots.named, &slots.named2}) {
        // A named reward needs both an id and a maximum above 0. It has no chance of its own, so
        // its option gets 1.
        if (!named->id.empty() && named->max > 0) {
            options.push_back({named->id, Rarity::None, named->min, named->max, 1, RewardOrigin::Definition});
        }
    }
    return options;
}

std::optional<Option> RewardDefinition::EventOptionOf(const CollectableRewardSlots& slots, const std::string& id,
                                                      Rarity rarity) {
    const RewardRange<int>* range = nullptr;
    switch (rarity) {
    case Rarity::Common: range = &slots.eventCommon; break;
    case Rarity::Rare: range = &slots.eventRare; break;
    case Rarity::Epic: range = &slots.eventEpic; break;
    // Leaving here for any other rarity keeps the range pointer from being read while null.
    default: return std::nullopt;
    }
    if (range->max <= 0) {
        return std::nullopt;
    }
    // The id comes from the caller, while the amounts come from this row's event range for the
    // rarity.
    return Option{id, rarity, range->min, range->max, 1, RewardOrigin::LTEReward};
}

std::vector<Option> RewardDefinition::CreateListOfPetRewardOptions() const {
    if (m_petId.empty()) {
        return {};
    }
    // A pet is a single copy: minimum, maximum and chance are all 1.
    return {{m_petId, Rarity::None, 1, 1, 1, RewardOrigin::Definition}};
}

std::vector<Option> RewardDefinition::CreateListOfArtifactOptions() const {
    // The shard maximum alone decides; the artifact id is passed on as it is, even when empty.
    if (m_artifactShards.max <= 0) {
        return {};
    }
    return {{m_artifactId, Rarity::None, m_artifactShards.min, m_artifactShards.max, 1, RewardOrigin::Definition}};
}

// Covers the named monsters only. The maximum is not looked at, so an id with a maximum of 0 is
// listed here though OptionsOf drops it, and an id named twice appears twice.
std::vector<std::string> RewardDefinition::CreateListOfSpecificCharacterRewards() const {
    std::vector<std::string> ids;
    for (const NamedReward* named : {&m_monsters.named, &m_monsters.named2}) {
        if (!named->id.empty()) {
            ids.push_back(named->id);
        }
    }
    return ids;
}

// Uses the same shard range as the row's own artifact, with the caller's id in place of
// m_artifactId. The rarity has no effect on the result.
std::optional<Option> RewardDefinition::GetEventArtifactOption(const std::string& id, Rarity /*rarity*/) const {
    if (m_artifactShards.max < 1) {
        return std::nullopt;
    }
    return Option{id, Rarity::None, m_artifactShards.min, m_artifactShards.max, 1, RewardOrigin::LTEReward};
}

} // namespace vusk::game
