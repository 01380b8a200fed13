#pragma once

#include "game/rewards/chests/RewardDefinition.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk {
class JsonValue;
}

namespace vusk::game {

/// One collectable inside a rolled reward: a monster, trap, spell card, pet or relic (whose duplicates are shards).
struct CharacterReward {
    VUSK_NESTED_ENUM(RewardType, Add = 0, Set = 1);

    CharacterReward() = default;
    explicit CharacterReward(std::string id) : ID(std::move(id)) {}
    CharacterReward(std::string id, RewardDefinition::RewardOrigin origin, int duplicates, int levels, RewardType type)
        : ID(std::move(id)), Duplicates(duplicates), Levels(levels), Type(type), Origin(origin) {}

    CharacterReward Clone() const { return *this; }
    bool operator==(const CharacterReward&) const = default;

    std::string ID;
    /// The first copy of a collectable that is not owned yet adopts it.
    int Duplicates = 0;
    /// Levels added, or for Set the level to set.
    int Levels = 0;
    RewardType Type = RewardType::Add;
    RewardDefinition::RewardOrigin Origin = RewardDefinition::RewardOrigin::Definition;
};

/// A rolled reward: five currencies and five lists of collectables. Chests hand contents around by shared pointer,
/// since a chest's content is looked up by identity; Clone gives an independent copy.
///
/// The chest reward identifier keys the content among the pending chest rewards. It is -1 until a chest takes the
/// content, and it is not stored: whoever reads a stored content gives it one.
class RewardContent {
public:
    using List = std::vector<CharacterReward>;

    RewardContent() = default;
    RewardContent(double soft, int premium, int prestige, int raidKeys, int poison, List characters = {},
                  List traps = {}, List spells = {}, List pets = {}, List artifacts = {});

    int ChestRewardIdentifier() const { return m_chestRewardIdentifier; }
    void SetChestRewardIdentifier(int identifier) { m_chestRewardIdentifier = identifier; }

    /// Adds the other content's currencies and merges its lists into these. Only a merge of two Set entries may write
    /// into the other content.
    void AddContents(RewardContent& other);
    /// Entries of one id end up as one entry; an entry that is new to `current` comes in as Appended.
    static void AddCharacterRewards(List& current, List& other);

    std::shared_ptr<RewardContent> Clone() const { return std::make_shared<RewardContent>(*this); }

    /// The stored form: the public fields in order, without the identifier.
    JsonValue ToJson() const;
    /// Missing members read as 0 and empty lists. The identifier is -1.
    static RewardContent FromJson(const JsonValue& json);

    bool operator==(const RewardContent&) const = default;

    double SoftCurrency = 0;
    int PremiumCurrency = 0;
    int PrestigeCurrency = 0;
    int RaidKeysCurrency = 0;
    int PoisonCurrency = 0;
    List Characters;
    List Traps;
    List Spells;
    List Pets;
    List Artifacts;

private:
    int m_chestRewardIdentifier = -1;
};

} // namespace vusk::game
