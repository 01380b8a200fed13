#pragma once

#include "base/Enum.h"

namespace vusk::game {

/// The features that the tutorial unlocks one by one.
VUSK_ENUM(GameAreas, IVIWheel, IAPStore);

/// Locks and unlocks the game areas, and marks those that call for the player's attention.
// TODO(dungeon): the areas, their badges and their saved state. Until then every built feature is open.
class GameAreaManager final {
public:
    static bool IsAvailable(GameAreas area) { return area == GameAreas::IVIWheel; }
    static void CTAArea(GameAreas /*area*/, bool /*callToAction*/) {}
};

} // namespace vusk::game
