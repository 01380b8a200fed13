#pragma once

#include "base/Tracked.h"
#include "programs/sim/Attacks.h"
#include "programs/sim/EventRuns.h"
#include "programs/sim/Hands.h"
#include "programs/sim/Simulation.h"
#include "programs/sim/Spending.h"
#include "programs/sim/TutorialFollower.h"

#include <optional>

namespace vusk::game {
class Audit;
class CurrencyGeneratorManager;
class Profile;
class Raid;
class RaidManager;
} // namespace vusk::game

namespace vusk::sim {

class World;

/// A player who follows the tutorials while they lead, doing what each step waits for; fights every audit, tapping
/// the hero who has come deepest; looks at each screen that comes up by itself and presses back on it; attacks and
/// runs the special event when it plays online; and otherwise spends what it has. It keeps the measures of its course:
/// the audits held, the longest wait of the first hour, the curves and whether every amount stayed a number.
class Player final : public Tracked {
public:
    Player(World& world, Report& report);

    /// Plays without a break.
    void Play(double seconds);
    /// Leaves the game for this long, and comes back.
    void Leave(double seconds);

    bool Finished() const { return (m_finishAtFifthLocation && m_report.fifthLocation) || !m_report.notFinite.empty(); }
    void FinishAtFifthLocation(bool finish) { m_finishAtFifthLocation = finish; }
    void SetSampleSeconds(double seconds) { m_sampleSeconds = seconds; }

private:
    /// Answers the question whether to leave the game, which the back key asks where it has nothing to close, by
    /// staying. The player never means to leave, so the question is an error of the run: the back key was pressed
    /// where it should not have been. True while it is asked.
    bool StayInGame();
    /// Presses back on a screen that came up by itself (the results of an audit, a chest's cards, a notice), once
    /// the player has looked at it. True while one is shown.
    bool DismissScreen();
    /// Counts the audits held and lost, over the whole run and over its first four weeks.
    void AuditEnded(game::Audit& audit);
    /// Taps the hero who has come deepest into the dungeon.
    void Tap(game::Raid& raid, double seconds);

    // Measures.

    /// Whether anything could be bought, opened or defended now.
    bool SomethingToDo() const;
    void NoteWait(bool fighting);
    void TakeSample();
    void CheckFinite(const Sample& sample);

    World& m_world;
    Report& m_report;
    game::CurrencyGeneratorManager& m_rooms;
    game::RaidManager& m_raids;
    game::Profile& m_profile;
    Hands m_hands;
    Spending m_spending;
    TutorialFollower m_tutorial;
    Attacks m_attacks;
    EventRuns m_events;
    std::optional<double> m_screenSince;
    double m_activated = 0;
    double m_lastChance = 0;
    double m_sinceTap = 0;
    double m_nextSample = 0;
    double m_sampleSeconds = 60;
    bool m_finishAtFifthLocation = false;
};

} // namespace vusk::sim
