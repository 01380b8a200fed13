#include "support/GameTest.h"

#include "programs/drive/Script.h"

#include <sstream>

namespace vusk::test {

std::string GameTest::Play(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out;
    drive::RunScript(m_game, in, "script", out);
    return out.str();
}

void GameTest::Restart() {
    m_game.Close();
    m_game.Start();
}

void GameTest::KillAndRestart() {
    m_game.Kill();
    m_game.Start();
}

} // namespace vusk::test
