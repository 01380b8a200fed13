#pragma once

#include "game/gameserver/OnlineGameTest.h"

#include <cstdlib>
#include <string>

namespace vusk::game::test {

/// The game against a real server of the test's own, on a loopback port, started before the game and ended after.
class OnlinePvPTest : public OnlineGameTest {
protected:
    OnlinePvPTest() {
        StartServer();
        EXPECT_TRUE(ServerListens()) << m_server->Log();
    }

    /// Starts the game and waits until both servers have logged the player in.
    void LogIn() {
        Play("wait-ready\nwait-gone AppStart/Loading/Back");
        ASSERT_TRUE(PlayUntil([] { return LoggedInToBoth(); }));
    }

    /// With VUSK_SCREENSHOTS set, a picture of the screen in that folder, to be judged by eye.
    void Picture(const std::string& name) {
        if (const char* folder = std::getenv("VUSK_SCREENSHOTS")) {
            Play("wait 1\nscreenshot " + std::string(folder) + "/" + name + ".png");
        }
    }
};

} // namespace vusk::game::test
