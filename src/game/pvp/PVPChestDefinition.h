#pragma once

#include "game/app/data/Database.h"

namespace vusk::game {

/// The chest that a tournament pays for a leaderboard tier and above.
class PVPChestDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PVPChestDefinition>& type) {
        type.Field("leaderboardTier", &PVPChestDefinition::m_leaderboardTier)
            .Field("eventChest", &PVPChestDefinition::m_eventChest);
    }

    std::string ID() const override { return m_leaderboardTier; }
    /// The tier is written as text; one that is no whole number counts as 0.
    int LeaderboardTier() const;
    const std::string& EventChestID() const { return m_eventChest; }

private:
    std::string m_leaderboardTier;
    std::string m_eventChest;
};

using PVPChestDatabase = SerializableDatabase<PVPChestDefinition>;

/// One step of the ladder of chests that raid keys buy during a tournament.
class PVPKeyChestDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PVPKeyChestDefinition>& type) {
        type.Field("keyChestLevel", &PVPKeyChestDefinition::m_keyChestLevel)
            .Field("keyChestId", &PVPKeyChestDefinition::m_keyChestId)
            .Field("keyChestCooldownMinutes", &PVPKeyChestDefinition::m_keyChestCooldownMinutes);
    }

    std::string ID() const override { return m_keyChestLevel; }
    const std::string& KeyChestLevel() const { return m_keyChestLevel; }
    const std::string& KeyChestId() const { return m_keyChestId; }
    /// The wait after this chest before the next can be bought.
    int KeyChestCooldownSeconds() const { return m_keyChestCooldownMinutes * 60; }

private:
    std::string m_keyChestLevel;
    std::string m_keyChestId;
    int m_keyChestCooldownMinutes = 0;
};

using PVPKeyChestDatabase = SerializableDatabase<PVPKeyChestDefinition>;

} // namespace vusk::game
