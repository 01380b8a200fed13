#pragma once

#include "base/Enum.h"
#include "game/app/data/Database.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vusk::game {

/// A long-running goal: one kind of game event counted up to a rising total per stage, and a reward for each stage.
class MissionDefinition final : public DatabaseDefinition {
public:
    /// One bit for each kind, so that a query may ask for several kinds at once.
    VUSK_NESTED_ENUM(Type, NONE = 0, UpgradeRoomsTo = 1 << 0, UpgradeLocation = 1 << 1, TotalRaidLadders = 1 << 2,
                     TapRaiders = 1 << 3, TotalAuditorRaidersDestroyed = 1 << 4, DestroyRaiderType = 1 << 5,
                     TotalMonstersRaidedWith = 1 << 6, TotalOpponentsRaided = 1 << 7, TotalRaidsWon = 1 << 8,
                     TotalRaidsLost = 1 << 9, TotalGoldMined = 1 << 10, GoldPerSecond = 1 << 11,
                     TotalMonstersCollected = 1 << 12, UpgradeMonstersToLevel = 1 << 13, TotalChestsOpened = 1 << 14,
                     TotalPrestiges = 1 << 15, UnlockLocation = 1 << 16, TotalMaxBoostWheelSpins = 1 << 17,
                     TotalTaps = 1 << 18, ConjureRelics = 1 << 19, UpgradeRelics = 1 << 20,
                     TotalSpellCardsCollected = 1 << 21, TotalTrapsCollected = 1 << 22, UpgradeTrapsToLevel = 1 << 23,
                     UpgradeSpellCardsToLevel = 1 << 24, TotalKeysCollected = 1 << 25, LeaderboardsCompetedIn = 1 << 26,
                     CompletedMastersOfArea = 1 << 27, RoomsOccupied = 1 << 28, VuskCustomConditions = 1 << 29);

    /// A stage value with its reward. Kept beside the row; the missions read the two lists instead.
    struct MissionValueReward {
        int m_value = 0;
        std::string m_rewardID;
    };

    static void Describe(engine::Type<MissionDefinition>& type);

    std::string ID() const override { return m_missionID; }
    bool IsUsed() const { return m_isUsed; }
    Type MissionType() const { return m_type; }
    /// Narrows the type: a rarity, a location, a level, a condition name ...; empty when the type takes none.
    const std::string& TypeParameter() const { return m_typeParameter; }
    /// Cumulative totals, one a stage, rising.
    const std::vector<double>& Values() const { return m_values; }
    /// One a stage; the last one serves every later stage.
    const std::vector<std::string>& RewardIds() const { return m_rewardIds; }

    bool operator<(const MissionDefinition& other) const { return m_missionID < other.m_missionID; }

private:
    std::string m_missionID;
    bool m_isUsed = false;
    Type m_type = Type::NONE;
    std::string m_typeParameter;
    std::vector<double> m_values;
    std::vector<std::string> m_rewardIds;
};

VUSK_FLAGS(MissionDefinition::Type);

using MissionDatabase = SerializableDatabase<MissionDefinition>;

} // namespace vusk::game
