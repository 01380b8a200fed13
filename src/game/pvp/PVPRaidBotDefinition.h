#pragma once

#include "game/app/data/Database.h"

#include <string>
#include <vector>

namespace vusk::game {

/// One of the scripted opponents that a new player attacks first, in table order: its name, the rank that the
/// matchup shows for it, and the monster that stands in each room of its dungeon.
class PVPRaidBotDefinition : public DatabaseDefinition {
public:
    /// The monster of one room; an empty id or a level of 0 or less leaves the room empty.
    struct BotCharacterDefinition {
        static void Describe(engine::Type<BotCharacterDefinition>& type);

        const std::string& ID() const { return m_id; }
        int Level() const { return m_level; }

        std::string m_id;
        int m_level = 0;
    };

    static void Describe(engine::Type<PVPRaidBotDefinition>& type);

    std::string ID() const override { return m_botNameId; }
    /// The localisation key of the bot's name.
    const std::string& PlayerNameKey() const { return m_botNameId; }
    int LeaderboardRank() const { return m_leaderboardScore; }
    /// Room 0 first.
    const std::vector<BotCharacterDefinition>& Defenders() const { return m_roomMonster; }

    /// The columns of the sheet that the table is imported from; the last two fill one room a row.
    static const std::vector<std::string> CSVMappings;

protected:
    std::string m_botNameId;
    int m_leaderboardScore = 0;
    std::vector<BotCharacterDefinition> m_roomMonster;
};

using PVPRaidBotDatabase = SerializableDatabase<PVPRaidBotDefinition>;

/// How many levels the defenders of real opponents gain, by their rarity, for a player of a tournament tier. The
/// row used is the last one in table order whose tier is at least the player's.
class PVPDefenseLevelOffsetDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PVPDefenseLevelOffsetDefinition>& type);

    std::string ID() const override { return std::to_string(m_pvpTier); }
    int PvPTier() const { return m_pvpTier; }
    int DefenseLevelOffsetCommon() const { return m_defenseLevelOffsetCommon; }
    int DefenseLevelOffsetRare() const { return m_defenseLevelOffsetRare; }
    int DefenseLevelOffsetEpic() const { return m_defenseLevelOffsetEpic; }

private:
    int m_pvpTier = 0;
    int m_defenseLevelOffsetCommon = 0;
    int m_defenseLevelOffsetRare = 0;
    int m_defenseLevelOffsetEpic = 0;
};

using PVPDefenseLevelOffsetDatabase = SerializableDatabase<PVPDefenseLevelOffsetDefinition>;

} // namespace vusk::game
