#pragma once

#include "game/app/data/Database.h"
#include "game/collectables/CollectableTypes.h"

#include <functional>
#include <optional>
#include <vector>

namespace vusk::game {

/// One chance at a collectable of a rarity, with the duplicates it brings (both ends included). A slot whose maximum
/// is 0 or less does not exist; a chance of 1 or more always hits.
struct RewardSlot {
    static void Describe(engine::Type<RewardSlot>& type);

    float chance = 0;
    int min = 0;
    int max = 0;
};

/// A collectable that a reward names, with its duplicates. It exists when the id is set and the maximum is above 0.
struct NamedReward {
    static void Describe(engine::Type<NamedReward>& type);

    std::string id;
    int min = 0;
    int max = 0;
};

template <class T>
struct RewardRange {
    static void Describe(engine::Type<RewardRange>& type) {
        type.Field("min", &RewardRange::min).Field("max", &RewardRange::max);
    }

    T min = 0;
    T max = 0;
};

/// What one reward row gives of one kind of collectable: two slots for each rarity, two named collectables, and the
/// duplicates for the collectable that a limited-time offer features, by its rarity.
struct CollectableRewardSlots {
    static void Describe(engine::Type<CollectableRewardSlots>& type);

    RewardSlot common, common2, rare, rare2, epic, epic2;
    NamedReward named, named2;
    RewardRange<int> eventCommon, eventRare, eventEpic;
};

/// One row of the reward table: every chest, present, mission and calendar day names its reward by the row's id.
/// Rolling a row gives a RewardContent (RewardManager); screens read the ranges to show what a reward may hold.
///
/// The first row of the table is the fallback for any id that names no row, so it should give very little.
class RewardDefinition final : public DatabaseDefinition {
public:
    VUSK_NESTED_ENUM(RewardOrigin, Definition = 0, LTEReward = 1, Appended = 2);

    /// One way in which the row can yield a collectable. An empty id means any collectable of the rarity.
    struct CharacterRewardOption {
        std::string ID;
        game::Rarity Rarity = game::Rarity::None;
        int MinDuplicates = 0;
        int MaxDuplicates = 0;
        float Chance = 0;
        RewardOrigin Origin = RewardOrigin::Definition;

        bool HasSpecifiedCharacter() const { return !ID.empty(); }
    };

    static void Describe(engine::Type<RewardDefinition>& type);

    std::string ID() const override { return m_rewardId; }
    bool IsSpecialReward() const { return m_isSpecialReward; }

    double SoftCurrencyMin() const { return m_softCurrency.min; }
    double SoftCurrencyMax() const { return m_softCurrency.max; }
    double SoftCurrencyMinutesMin() const { return m_softCurrencyMinutes.min; }
    double SoftCurrencyMinutesMax() const { return m_softCurrencyMinutes.max; }
    int PremiumCurrencyMin() const { return m_premiumCurrency.min; }
    int PremiumCurrencyMax() const { return m_premiumCurrency.max; }
    int PrestigeCurrencyMin() const { return m_prestigeCurrency.min; }
    int PrestigeCurrencyMax() const { return m_prestigeCurrency.max; }
    int RaidKeysCurrencyMin() const { return m_raidKeysCurrency.min; }
    int RaidKeysCurrencyMax() const { return m_raidKeysCurrency.max; }
    int PoisonCurrencyMin() const { return m_poison.min; }
    int PoisonCurrencyMax() const { return m_poison.max; }
    int ArtifactShardMin() const { return m_artifactShards.min; }
    int ArtifactShardMax() const { return m_artifactShards.max; }
    const std::string& PetId() const { return m_petId; }
    const std::string& ArtifactId() const { return m_artifactId; }

    /// Only whole slots count: a chance of 0.5 adds nothing, a chance of 2 adds the minimum twice.
    int MinimumMonsterCollectableRewards() const { return MinimumOf(m_monsters); }
    int MinimumTrapCollectableRewards() const { return MinimumOf(m_traps); }
    int MinimumSpellCardCollectableRewards() const { return MinimumOf(m_spellCards); }
    int MinimumCollectableRewards() const;
    /// Counts both named monsters' minimums, whether or not their ids are set.
    int MinimumSpecificMonsterCollectableRewards() const { return m_monsters.named.min + m_monsters.named2.min; }

    std::vector<CharacterRewardOption> CreateListOfCharacterRewardOptions() const { return OptionsOf(m_monsters); }
    std::vector<CharacterRewardOption> CreateListOfTrapRewardOptions() const { return OptionsOf(m_traps); }
    std::vector<CharacterRewardOption> CreateListOfSpellRewardOptions() const { return OptionsOf(m_spellCards); }
    std::vector<CharacterRewardOption> CreateListOfPetRewardOptions() const;
    std::vector<CharacterRewardOption> CreateListOfArtifactOptions() const;
    std::vector<std::string> CreateListOfSpecificCharacterRewards() const;

    /// The option for the collectable that an offer features, by that collectable's rarity; none when the row gives
    /// nothing for that rarity.
    std::optional<CharacterRewardOption> GetEventCharacterRewardOption(const std::string& id, Rarity rarity) const {
        return EventOptionOf(m_monsters, id, rarity);
    }
    std::optional<CharacterRewardOption> GetEventTrapRewardOption(const std::string& id, Rarity rarity) const {
        return EventOptionOf(m_traps, id, rarity);
    }
    std::optional<CharacterRewardOption> GetEventSpellRewardOption(const std::string& id, Rarity rarity) const {
        return EventOptionOf(m_spellCards, id, rarity);
    }
    std::optional<CharacterRewardOption> GetEventPetRewardOption(const std::string&, Rarity) const {
        return std::nullopt;
    }
    /// Any rarity gives the same option.
    std::optional<CharacterRewardOption> GetEventArtifactOption(const std::string& id, Rarity rarity) const;

    /// For tests and tools.
    RewardDefinition& SetID(std::string id) {
        m_rewardId = std::move(id);
        return *this;
    }

private:
    static int MinimumOf(const CollectableRewardSlots& slots);
    static std::vector<CharacterRewardOption> OptionsOf(const CollectableRewardSlots& slots);
    static std::optional<CharacterRewardOption> EventOptionOf(const CollectableRewardSlots& slots,
                                                              const std::string& id, Rarity rarity);

    std::string m_rewardId;
    RewardRange<double> m_softCurrency;
    RewardRange<double> m_softCurrencyMinutes;
    RewardRange<int> m_premiumCurrency;
    RewardRange<int> m_prestigeCurrency;
    RewardRange<int> m_raidKeysCurrency;
    RewardRange<int> m_poison;
    CollectableRewardSlots m_monsters;
    CollectableRewardSlots m_traps;
    CollectableRewardSlots m_spellCards;
    std::string m_petId;
    RewardRange<int> m_artifactShards;
    std::string m_artifactId;
    bool m_isSpecialReward = false;
};

/// Its first row is the fallback reward.
class RewardDatabase final : public SerializableDatabase<RewardDefinition> {
public:
    static constexpr std::string_view ResourcesDataFile = "Data/RewardDatabase";
};

} // namespace vusk::game
