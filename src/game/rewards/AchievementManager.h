#pragma once

namespace vusk::game {

/// Counts the player's achievements and reports them to the platform's game services.
class AchievementManager {
public:
    // TODO(rewards): there are no achievements yet, so the platform has none to show.
    static void ShowAchievements() {}
};

} // namespace vusk::game
