#pragma once

#include "engine/routine/Routine.h"
#include "programs/sim/Simulation.h"

#include <limits>
#include <optional>

namespace vusk::game {
class LeaderboardEventManager;
class LeaderboardEventManagerBase;
class RaidManager;
} // namespace vusk::game

namespace vusk::sim {

class World;
struct Hands;

/// Notes where the player ended each competition of the manager (a tournament or an event, named by its kind) whose
/// results are ready, once: in the report's log, and in the list of ends.
void NoteEnds(const game::LeaderboardEventManagerBase* manager, const char* kind, std::vector<TournamentEnd>& ends,
              Report& report, double seconds);

/// The simulated player online: once the tutorial has opened the raids, it joins the first school offered and,
/// whenever a tournament runs and the period's keys are not all earned, sends its strongest monsters through the raids'
/// hub against whoever the server matches it with and taps through to the results; it sees and claims the results of
/// a tournament that has ended. It notes the attacks, the keys, its best place in a tournament and where it ended
/// each.
class Attacks final {
public:
    Attacks(World& world, Report& report, Hands& hands);

    /// Sends the strongest monsters against another dungeon, by way of the raids' hub, whenever the raids are open, a
    /// tournament runs and the period's keys are not all earned. Notes how long the keys alone stood in the way. True
    /// when it tapped or sent something.
    bool Consider();
    /// Leads an attack under way to its end, as the player taps through it. True while one is under way.
    bool LeadOn();
    /// Notes the final place of each tournament whose results have come in, once.
    void NoteTournamentEnds();

private:
    /// A tournament that has ended stays the game's own until the game has asked the server again, which a tap on any
    /// button has it do, and until its results have been seen, which the raids' hub shows as it opens, and claimed,
    /// which the back key on them does: the player opens the hub by its button now and then.
    bool SeeTournamentResults();
    /// The best place that the player has held in a tournament, and whether it was in the top tier's ranks.
    void NoteTournament(const game::LeaderboardEventManager& tournaments);

    World& m_world;
    Report& m_report;
    Hands& m_hands;
    game::RaidManager& m_raids;
    engine::RoutineHandle m_attack;
    std::optional<double> m_attackStarted;
    /// How long the attack under way has been played, time away not counted, and when it was last led.
    double m_attackPlayed = 0;
    double m_lastLead = 0;
    std::optional<double> m_keysCappedSince;
    bool m_raidersSent = false;
    double m_lastLookAtResults = -std::numeric_limits<double>::infinity();
};

} // namespace vusk::sim
