#pragma once

#include "game/collectables/characters/Character.h"

namespace vusk::game {

/// A monster that the player owns, levels and places in a room to defend it.
class Defender : public Character {
public:
    // TODO(collectables): levels, duplicates, revival and the place in a defence set-up.
    using Character::Character;
};

} // namespace vusk::game
