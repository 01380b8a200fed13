#pragma once

#include "engine/routine/Routine.h"

namespace vusk::game {

/// Counts the player's achievements and reports them to the platform's game services.
class AchievementManager {
public:
    // TODO(rewards): there are no achievements yet, so the platform has none to show.
    static void ShowAchievements() {}
    /// Reports every achievement reached since the last check; ends when the platform has heard them.
    static engine::Routine CheckAllAchievements() { co_return; }
};

} // namespace vusk::game
