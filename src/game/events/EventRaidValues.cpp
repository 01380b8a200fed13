/*
 * Ties the names used in serialized data to the members of the event tuning, the dungeon table and
 * the ladder table, and finds the tuning row of a difficulty. Each Describe pairs a name with a
 * member pointer, so a member can be renamed freely while its registered name stays put. Types
 * nest: the tuning holds difficulty rows and a dungeon holds room monsters, and each nested type
 * registers its own fields.
 */
#include "game/events/EventRaidValues.h"

#include <algorithm>

namespace vusk::game {

// These entries spell the members with their m_ prefix, while Describe registers the same fields
// without it, so a renamed field must be followed up in both places.
const std::vector<std::string> RozoruradiVuskDefinition::CSVMappings = {
    "m_botNameId", "m_leaderboardScore", "m_roomMonster|/m_id", "m_roomMonster|/m_level"};

void EventRaidValues::EventDifficulty::Describe(engine::Type<EventDifficulty>& type) {
    type.Field("difficulty", &EventDifficulty::difficulty)
        .Field("godfatherScale", &EventDifficulty::godfatherScale)
        .Field("godfatherResetScale", &EventDifficulty::godfatherResetScale)
        .Field("thugScale", &EventDifficulty::thugScale)
        .Field("scoreScale", &EventDifficulty::scoreScale)
        .Field("scoreResetScale", &EventDifficulty::scoreResetScale)
        .Field("scoreDenominator", &EventDifficulty::scoreDenominator)
        .Field("scoreStagger", &EventDifficulty::scoreStagger)
        .Field("godfatherStaggerLength", &EventDifficulty::godfatherStaggerLength)
        .Field("assaultChests", &EventDifficulty::m_assaultChests)
        .Field("scorePerFloor", &EventDifficulty::m_scorePerFloor);
}

// The registered name can differ from the member by more than the prefix: rageDuration fills
// DEBUG_rageDuration.
void EventRaidValues::Describe(engine::Type<EventRaidValues>& type) {
    type.Field("difficulties", &EventRaidValues::m_difficulties)
        .Field("initialAssaults", &EventRaidValues::m_initialAssaults)
        .Field("reviveAllMultiplier", &EventRaidValues::m_reviveAllMultiplier)
        .Field("assaultCostIncrement", &EventRaidValues::m_assaultCostIncrement)
        .Field("entryCost", &EventRaidValues::m_entryCost)
        .Field("sendNextCooldownSecondsCommon", &EventRaidValues::m_sendNextCooldownSecondsCommon)
        .Field("sendNextCooldownSecondsRare", &EventRaidValues::m_sendNextCooldownSecondsRare)
        .Field("sendNextCooldownSecondsEpic", &EventRaidValues::m_sendNextCooldownSecondsEpic)
        .Field("reviveSkipCostPerSecondInEvent", &EventRaidValues::m_reviveSkipCostPerSecondInEvent)
        .Field("rageDuration", &EventRaidValues::DEBUG_rageDuration);
}

// Scans the rows in stored order, so with rows Easy, Hard, Hard a request for Hard gives the
// second row and one for Medium gives null. NoType is matched like any other value, and finds a
// row whose difficulty was left at its default.
const EventRaidValues::EventDifficulty* EventRaidValues::GetEventDifficulty(BotType difficulty) const {
    const auto found = std::ranges::find(m_difficulties, difficulty, &EventDifficulty::difficulty);
    // The pointer refers into m_difficulties itself, so it must not be kept across a change to
    // that vector.
    return found != m_difficulties.end() ? &*found : nullptr;
}

void RozoruradiVuskRoomMonster::Describe(engine::Type<RozoruradiVuskRoomMonster>& type) {
    type.Field("id", &RozoruradiVuskRoomMonster::m_id).Field("level", &RozoruradiVuskRoomMonster::m_level);
}

// botNameId doubles as the definition's ID. The position of an entry in roomMonster is its room
// index, so the order of the list matters.
void RozoruradiVuskDefinition::Describe(engine::Type<RozoruradiVuskDefinition>& type) {
    type.Field("botNameId", &RozoruradiVuskDefinition::m_botNameId)
        .Field("leaderboardScore", &RozoruradiVuskDefinition::m_leaderboardScore)
        .Field("roomMonster", &RozoruradiVuskDefinition::m_roomMonster);
}

// The tier is text and serves as the ID, so comparing tiers as strings would put "10" before "2".
void EventLadderDefinition::Describe(engine::Type<EventLadderDefinition>& type) {
    type.Field("tier", &EventLadderDefinition::m_tier)
        .Field("requiredPoints", &EventLadderDefinition::m_requiredPoints)
        .Field("eventChestId", &EventLadderDefinition::m_eventChestId);
}

} // namespace vusk::game
