#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Owns the spell cards that the player can cast during a raid.
// TODO(collectables): no spell card can be had yet.
class SpellCardManager final : public engine::Component {
public:
    /// Gives the player every spell card that comes with the location at `environmentIndex`.
    void UnlockStartingSpellCards(int /*environmentIndex*/) {}
};

} // namespace vusk::game
