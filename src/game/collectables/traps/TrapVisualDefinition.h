#pragma once

#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

/// What a trap looks and sounds like: a row of the trap visual table.
struct TrapVisualDefinition {
    // TODO(collectables): the figure, the portraits and the zones of the row.
    SFXAudioKey attackSound = SFXAudioKey::None;
    SFXAudioKey pokeSound = SFXAudioKey::None;

    SFXAudioKey AttackSound() const { return attackSound; }
    SFXAudioKey PokeSound() const { return pokeSound; }
};

} // namespace vusk::game
