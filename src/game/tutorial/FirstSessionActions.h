#pragma once

#include "game/tutorial/Tutorial.h"

#include <memory>

namespace vusk::game {

// The steps that script whole pieces of the first session: the first raid, the first prestige and moves of the
// dungeon view.

/// Freezes the raiders who reach a point of a room and leads the player to tap each to death, one after another.
std::unique_ptr<TutorialAction> MakeNUFForceRaidTapToWin(int environmentIndex, int roomIndex, float roomPosition);
/// Opens the prestige screen for its first-time sequence, with both bars hidden, and waits until it is ready.
std::unique_ptr<TutorialAction> MakeNUFPrestigeStart();
std::unique_ptr<TutorialAction> MakeNUFPrestigePerform();
std::unique_ptr<TutorialAction> MakeWaitForPrestigeState(int state, bool orFurther);
std::unique_ptr<TutorialAction> MakeWaitForNUFPrestigeFinish();
std::unique_ptr<TutorialAction> MakeNavigateDungeonTo(int environment, int roomIndex);
std::unique_ptr<TutorialAction> MakeNavigateEventDungeonTo(int roomIndex);

} // namespace vusk::game
