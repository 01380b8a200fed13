#pragma once

#include "desktop/TemporaryFolder.h"
#include "engine/render/DrawList.h"
#include "programs/drive/Driver.h"

#include <string>

namespace vusk::bench {

/// The real game on a fresh folder, played on to its fullest: every location and every room bought, and every monster
/// and every trap that the tables hold placed, one to a room.
class Dungeon {
public:
    static constexpr int LOCATIONS = 5;
    static constexpr int ROOMS = 8;

    Dungeon();
    ~Dungeon();

    drive::Driver& Game() { return m_game; }
    /// Runs lines of a play script, and fails the way the script would.
    void Play(const std::string& script);

    /// One frame as the window would run it, up to the draw list that it would hand to the graphics card.
    const engine::DrawList& Frame();

    /// Takes the game's analytics away: its tracking stops listening, and no provider is left to hear an event.
    void StopTracking();

    /// Shows the location and starts there the audit of the table with the most heroes. Returns how many come.
    int StartLargestAudit();

private:
    desktop::TemporaryFolder m_folder;
    drive::Driver m_game;
};

} // namespace vusk::bench
