#pragma once

#include "engine/content/Type.h"
#include "game/app/data/Database.h"
#include "game/events/BotType.h"

#include <string>
#include <vector>

namespace vusk::game {

/// The tuning of the special event's runs: one row per difficulty, the prices of entries, continues and revives,
/// and the raiders' send-next cooldowns while a run is under way.
class EventRaidValues {
public:
    /// How hard one difficulty's dungeon is, and what its rooms and its boss are worth.
    struct EventDifficulty {
        static void Describe(engine::Type<EventDifficulty>& type);

        BotType difficulty = BotType::NoType;
        /// Level multiplier of the last room's monster, the boss.
        double godfatherScale = 1;
        /// How many levels the boss gains with each revive, as a share of its revive count.
        double godfatherResetScale = 0;
        /// Level multiplier of every other room's monster.
        double thugScale = 1;
        // Damage to the boss is worth scoreScale * scoreResetScale^(revives - 1) * damage / scoreDenominator points,
        // times scoreStagger while it is staggered.
        double scoreScale = 0;
        double scoreResetScale = 1;
        double scoreDenominator = 1;
        double scoreStagger = 1;
        double godfatherStaggerLength = 0;
        /// The chest of each room, by room index; an empty name ends the chests.
        std::vector<std::string> m_assaultChests;
        /// The points of each room, by room index.
        std::vector<int> m_scorePerFloor;
    };

    static void Describe(engine::Type<EventRaidValues>& type);

    /// The first row of that difficulty; null when there is none.
    const EventDifficulty* GetEventDifficulty(BotType difficulty) const;
    const std::vector<EventDifficulty>& Difficulties() const { return m_difficulties; }

    int InitialAssaults() const { return m_initialAssaults; }
    double ReviveAllMultiplier() const { return m_reviveAllMultiplier; }
    double AssaultCostIncrement() const { return m_assaultCostIncrement; }
    double EntryCost() const { return m_entryCost; }
    float RaiderCooldownSecondsCommon() const { return m_sendNextCooldownSecondsCommon; }
    float RaiderCooldownSecondsRare() const { return m_sendNextCooldownSecondsRare; }
    float RaiderCooldownSecondsEpic() const { return m_sendNextCooldownSecondsEpic; }
    float ReviveSkipCostPerSecondInEvent() const { return m_reviveSkipCostPerSecondInEvent; }
    float DEBUG_RageDuration() const { return DEBUG_rageDuration; }

    std::vector<EventDifficulty> m_difficulties;
    int m_initialAssaults = 3;
    double m_reviveAllMultiplier = 1;
    double m_assaultCostIncrement = 0;
    double m_entryCost = 0;
    float m_sendNextCooldownSecondsCommon = 0;
    float m_sendNextCooldownSecondsRare = 0;
    float m_sendNextCooldownSecondsEpic = 0;
    float m_reviveSkipCostPerSecondInEvent = 0;
    float DEBUG_rageDuration = 9;
};

/// One monster of an event dungeon's room: room 0 first.
struct RozoruradiVuskRoomMonster {
    static void Describe(engine::Type<RozoruradiVuskRoomMonster>& type);

    std::string m_id;
    int m_level = 0;
};

/// One dungeon that the special event's runs assault: its name, its score, and the monster of each room.
class RozoruradiVuskDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<RozoruradiVuskDefinition>& type);

    std::string ID() const override { return m_botNameId; }
    const std::vector<RozoruradiVuskRoomMonster>& Defenders() const { return m_roomMonster; }

    /// The columns of the sheet that the table is imported from; the last two fill one room a row.
    static const std::vector<std::string> CSVMappings;

    std::string m_botNameId;
    int m_leaderboardScore = 0;
    std::vector<RozoruradiVuskRoomMonster> m_roomMonster;
};

using RozoruradiVuskDatabase = SerializableDatabase<RozoruradiVuskDefinition>;

/// One step of the event's ladder: the points that reach it and the chest it pays.
class EventLadderDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<EventLadderDefinition>& type);

    std::string ID() const override { return m_tier; }
    int RequiredPoints() const { return m_requiredPoints; }
    const std::string& EventChestID() const { return m_eventChestId; }

    std::string m_tier;
    int m_requiredPoints = 0;
    std::string m_eventChestId;
};

using EventLadderDatabase = SerializableDatabase<EventLadderDefinition>;

} // namespace vusk::game
