#pragma once

#include "game/audio/SFXAudioKey.h"

#include <memory>

namespace vusk::engine {
class Sprite;
}

namespace vusk::game {

/// What a monster or a hero looks and sounds like: a row of the character visual table.
struct CharacterVisualDefinition {
    // TODO(collectables): the figure, the portraits, the projectiles and the other sounds of the row.
    SFXAudioKey attackSound = SFXAudioKey::None;
    SFXAudioKey pokeSound = SFXAudioKey::None;
    /// The circle that shows the monster on its room.
    std::shared_ptr<const engine::Sprite> roundPortraitSprite;

    SFXAudioKey AttackSound() const { return attackSound; }
    SFXAudioKey PokeSound() const { return pokeSound; }
};

} // namespace vusk::game
