#pragma once

#include "programs/sim/Simulation.h"

#include <limits>
#include <optional>

namespace vusk::game {
class PVEEventRaidManager;
class SpecialLeaderboardEventManager;
} // namespace vusk::game

namespace vusk::sim {

class World;
struct Hands;

/// The simulated player in the special event: once the lesson of the event's hub has shown it, it plays the day's
/// free run on the default difficulty, by taps through the hub, the picker, the matchup, the attack screen and the
/// results, sending its strongest monsters that still stand. It plays the run's own assaults and then ends it, since
/// more cost raid keys, which it keeps for the daily store, and reviving the fallen costs gems. It claims each step of
/// the event's ladder that its points reach, and sees and claims the results of an event that has ended. It notes the
/// runs, the assaults and their points, and where it ended each event.
class EventRuns final {
public:
    EventRuns(World& world, Report& report, Hands& hands);

    /// Opens the event's hub when there is a run to play, a step of the ladder to claim or the results of an ended
    /// event to see.
    void Consider();
    /// Leads what the hub opened to its end, as the player taps through it. True while it is under way.
    bool LeadOn();
    /// Notes the final place of each event whose results have come in, once.
    void NoteEventEnds();

private:
    /// Whether a run may be played now without gems or keys: the day's free run, or an assault that a run owns, with
    /// a monster that still stands in it.
    bool CanPlay() const;
    /// Whether a step of the ladder is reached and not yet claimed.
    bool CanClaimLadder() const;
    /// Leaves the hub for the dungeon, which ends the errand.
    void Leave();
    /// One tap of the errand, on what the screens show now; false when there was nothing for it to tap.
    bool TapNext();
    /// The send buttons of the attack screen: the next raider that may go.
    void SendRaiders();
    /// Notes the score of the assault whose results are shown, once.
    void NoteAssault();

    World& m_world;
    Report& m_report;
    Hands& m_hands;
    /// The player opened the hub and has not yet come back to the dungeon.
    bool m_inHub = false;
    /// The moment the hub was last opened, and how long the errand has been played since (time away not counted).
    double m_lastOpen = -std::numeric_limits<double>::infinity();
    double m_ledSeconds = 0;
    double m_lastLead = 0;
    /// A run stood at the last look.
    bool m_hadRun = false;
    /// Taps on the ladder's tab that showed no claim button.
    int m_claimTaps = 0;
    /// The picker's party was filled for this visit of the picker.
    bool m_filled = false;
    /// Why the errand's last tap did not go, if it did not.
    std::string m_lastRefusal;
    /// The assaults of the current run whose scores are noted.
    std::size_t m_assaultsNoted = 0;
    double m_lastLookAtResults = -std::numeric_limits<double>::infinity();
};

} // namespace vusk::sim
