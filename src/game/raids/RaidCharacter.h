#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

class ACharacterSoundController;
class IAnimatedUnit;

/// Shows one unit of a raid on the dungeon: a raider, a defender, a trap or a projectile.
class RaidCharacter : public engine::Component {
    // TODO(raids): the visual, its animations, its position on the floor and its damage numbers.
public:
    /// The unit shown; null until the view is bound. Its figure's animation events and state ends reach it.
    virtual IAnimatedUnit* Unit() const { return nullptr; }
    /// The figure's voice, on the view or below it; null without one.
    ACharacterSoundController* SoundController() const;
};

} // namespace vusk::game
