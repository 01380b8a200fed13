#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Shows one unit of a raid on the dungeon: a raider, a defender, a trap or a projectile.
class RaidCharacter : public engine::Component {
    // TODO(raids): the visual, its animations, its position on the floor and its damage numbers.
};

} // namespace vusk::game
