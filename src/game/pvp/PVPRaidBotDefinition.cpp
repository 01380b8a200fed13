/*
 * Binds the members of the bot row, of its room entry and of the defence offset row to the field
 * names that the engine's type description uses for them, and lists the import columns of the bot
 * table.
 */
#include "game/pvp/PVPRaidBotDefinition.h"

namespace vusk::game {

// These entries spell the members with their prefix, while Describe below registers the same
// members without it, so a renamed member touches both.
const std::vector<std::string> PVPRaidBotDefinition::CSVMappings{"m_botNameId", "m_leaderboardScore",
                                                                 "m_roomMonster|/m_id", "m_roomMonster|/m_level"};

void PVPRaidBotDefinition::BotCharacterDefinition::Describe(engine::Type<BotCharacterDefinition>& type) {
    type.Field("id", &BotCharacterDefinition::m_id).Field("level", &BotCharacterDefinition::m_level);
}

void PVPRaidBotDefinition::Describe(engine::Type<PVPRaidBotDefinition>& type) {
    type.Field("botNameId", &PVPRaidBotDefinition::m_botNameId)
        .Field("leaderboardScore", &PVPRaidBotDefinition::m_leaderboardScore)
        .Field("roomMonster", &PVPRaidBotDefinition::m_roomMonster);
}

void PVPDefenseLevelOffsetDefinition::Describe(engine::Type<PVPDefenseLevelOffsetDefinition>& type) {
    using Row = PVPDefenseLevelOffsetDefinition;
    type.Field("pvpTier", &Row::m_pvpTier)
        .Field("defenseLevelOffsetCommon", &Row::m_defenseLevelOffsetCommon)
        .Field("defenseLevelOffsetRare", &Row::m_defenseLevelOffsetRare)
        .Field("defenseLevelOffsetEpic", &Row::m_defenseLevelOffsetEpic);
}

} // namespace vusk::game
