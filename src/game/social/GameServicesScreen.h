#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// A screen of the platform's game services drawn in the game's window where the platform brings none of its own:
/// the player's achievements or best scores, one line each, with a way to sign out and to close. It says that it
/// stands in for the platform's. As the platform's own screen would, it goes with the back key, which the game below
/// then never hears.
class GameServicesScreen final : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "social/GameServicesScreen";

    static void Describe(engine::Type<GameServicesScreen>& type);

    /// Opens a screen over everything. `records` holds the best of each achievement (in percent) or leaderboard.
    static void Open(const std::string& titleKey, const std::map<std::string, double>& records,
                     std::function<void()> signOut);

    void Close();
    void SignOut();

private:
    void OnUpdate() override;
    void Fill(const std::string& titleKey, const std::map<std::string, double>& records);

    engine::Ref<Vorlan::SmartText> m_title;
    engine::Ref<Vorlan::SmartText> m_lines;
    std::function<void()> m_signOut;
};

} // namespace vusk::game
