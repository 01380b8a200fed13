/*
 * Plays scripts against a whole game, ends and starts it again on the same data folder, and reads
 * back the analytics recorded there.
 */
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

std::vector<JsonValue> GameTest::AnalyticsEvents(std::string_view name) const {
    std::vector<JsonValue> events;
    std::ifstream file(m_dataFolder.Path() + "/" + std::string(desktop::LocalEngineAnalytics::FILE_NAME));
    // Each line is a JSON record of its own. A file that cannot be opened yields no lines, and so
    // an empty list.
    for (std::string line; std::getline(file, line);) {
        const JsonValue record = JSON::Deserialise(line);
        if (record["call"].AsString() == "CustomEvent" && record["name"].AsString() == name) {
            events.push_back(record["parameters"]);
        }
    }
    return events;
}

void GameTest::KillAndRestart() {
    m_game.Kill();
    m_game.Start();
}

std::vector<int> GameTest::FunnelSteps(std::string_view id) const {
    std::vector<int> steps;
    for (const JsonValue& step : AnalyticsEvents("funnel." + std::string(id))) {
        // A step without an integer becomes -1, so it stays visible in its place instead of
        // shifting the steps after it.
        steps.push_back(step["Progression"].AsInt().value_or(-1));
    }
    return steps;
}

} // namespace vusk::test
