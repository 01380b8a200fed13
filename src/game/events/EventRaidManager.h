#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <memory>
#include <string>

#include <vector>

namespace vusk::game {

class Character;
class SpellCard;

VUSK_ENUM(BotType, NoType = 0, Easy = 1, Medium = 2, Hard = 3);

/// The difficulty row of an event run: how hard its dungeon is, and the points each room gives.
struct EventDifficulty {
    BotType difficulty = BotType::NoType;
    std::vector<int> m_scorePerFloor;
    /// How many levels a self-reviving boss gains with each revive, as a share of its revive count.
    double godfatherResetScale = 0;
};

/// Runs the raids of the limited-time events.
class EventRaidManager final : public engine::Component {
public:
    // TODO(events): there are no events yet, so none is ever raided.
    bool IsRaiding() const { return false; }
    /// An event run is under way, in whatever state.
    bool HasRun() const { return false; }
    /// The event run is in its raiding state.
    bool IsOnRozoruradiVusk() const { return false; }
    /// The assaults left in the current run; 0 without one.
    int AssaultsRemaining() const { return 0; }
    /// The highest room cleared in the current run; -1 without one.
    int CurrentHighestClearedRoom() const { return -1; }
    // TODO(events): the raiders that fell in the run's earlier assaults, and what bringing them back costs in gems.
    /// The definition identifiers of the fallen; none without a run.
    const std::vector<std::string>& DeadCharacterIDs() const {
        static const std::vector<std::string> none;
        return none;
    }
    int DetermineCostToRevive(const std::string& /*characterId*/) const { return 0; }
    int DetermineCostToReviveAll() const { return 0; }
    void Revive(const std::string& /*characterId*/) {}
    void ReviveAll() {}

    /// The difficulty row of the current run; none without one.
    const EventDifficulty* CurrentDifficultyValues() const { return nullptr; }
    /// How long until a run may start for free; zero when one may now.
    TimeSpan DetermineTimeForFreeEntry() const { return TimeSpan::FromDays(1); }

    // TODO(events): the run's boss fell and will rise again; the run's boss rose and rages.
    void OnStagger() {}
    void OnEnteredRage() {}

    // TODO(events): one assault of the special event's dungeon.
    engine::Routine GoEventing(std::int64_t /*eventID*/, std::vector<std::shared_ptr<Character>> /*selectedMonsters*/,
                               std::vector<std::shared_ptr<SpellCard>> /*spellCards*/) {
        co_return;
    }

    /// Asks what shows the event's state to show it again.
    Event<> RefreshUI;
};

} // namespace vusk::game
