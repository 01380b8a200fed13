#include "support/GameTest.h"

#include "base/Json.h"
#include "desktop/services/LocalAnalytics.h"
#include "programs/drive/Script.h"

#include <fstream>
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

std::vector<int> GameTest::FunnelSteps(std::string_view id) const {
    std::vector<int> steps;
    std::ifstream file(m_dataFolder.Path() + "/" + desktop::LocalEngineAnalytics::FILE_NAME);
    for (std::string line; std::getline(file, line);) {
        const JsonValue record = JSON::Deserialise(line);
        if (record["name"].AsString() == "funnel." + std::string(id)) {
            steps.push_back(record["parameters"]["Progression"].AsInt().value_or(-1));
        }
    }
    return steps;
}

} // namespace vusk::test
