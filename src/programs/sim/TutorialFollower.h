#pragma once

#include "programs/sim/Simulation.h"

#include <optional>
#include <string>
#include <utility>

namespace vusk::game {
class Tutorial;
} // namespace vusk::game

namespace vusk::sim {

class Spending;
class World;
struct Hands;

/// The simulated player while a tutorial leads: it does only what the running step waits for, through the game's own
/// screens, and says when a step held it longer than a player would bear.
class TutorialFollower final {
public:
    TutorialFollower(World& world, Report& report, Hands& hands, Spending& spending);

    /// Does what the running tutorial waits for, as a new player would: reads each line of speech and taps it away,
    /// taps what the finger points at or what input is narrowed to, opens or leaves the screen that a step waits for,
    /// and buys the relic that one asks for. True while the tutorial leads, when the player does nothing else.
    bool Follow();
    /// Notes each tutorial that begins to lead.
    void NoteRunning();

private:
    /// Remembers how long the step has led, and says so once it has led too long.
    void NoteStall(const game::Tutorial& tutorial, double now);

    World& m_world;
    Report& m_report;
    Hands& m_hands;
    Spending& m_spending;
    std::optional<double> m_readingSince;
    std::string m_tutorialRunning;
    std::pair<std::string, int> m_ledBy;
    double m_ledSince = 0;
};

} // namespace vusk::sim
