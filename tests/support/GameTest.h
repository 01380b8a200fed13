#pragma once

#include "base/Json.h"
#include "programs/drive/Driver.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace vusk::test {

/// The real game with its real content, on a fresh data folder and a virtual clock. Link vusk_game_test.
///
/// The game starts with m_game.Start() or the first line of a script. The test fails on any error that it logs.
class GameTest : public testing::Test, public Tracked {
protected:
    GameTest() = default;
    /// The game on a screen of another shape than the design's.
    explicit GameTest(desktop::ScreenSize screen) : m_game({.dataFolder = m_dataFolder.Path(), .screen = screen}) {}

    /// Runs the lines of a play script, and gives what they print.
    std::string Play(const std::string& script);

    /// Closes the game as a player does, and starts it again on the same folder.
    void Restart();
    /// The same, but the game gets no chance to save.
    void KillAndRestart();

    /// The steps of the funnel "funnel." + `id` that the engine's analytics stand-in was told of, in order, the step 0
    /// that the first start sends included.
    std::vector<int> FunnelSteps(std::string_view id) const;

    void TearDown() override { m_game.Close(); }

    /// The values of each event of that name that the engine's analytics stand-in was given, in order.
    std::vector<JsonValue> AnalyticsEvents(std::string_view name) const;

    TemporaryFolder m_dataFolder;
    drive::Driver m_game{{.dataFolder = m_dataFolder.Path()}};
};

} // namespace vusk::test
