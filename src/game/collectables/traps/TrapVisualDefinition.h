#pragma once

#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

/// What a trap looks and sounds like: a row of the trap visual table.
struct TrapVisualDefinition {
    // TODO(collectables): the figure, the portraits and the zones of the row.
    SFXAudioKey attackSound = SFXAudioKey::None;
    SFXAudioKey pokeSound = SFXAudioKey::None;
    /// The stretch of its room that its spell reaches, around the trap: from the minimum (left out) to the maximum.
    float trapZoneMin = 0;
    float trapZoneMax = 0;

    SFXAudioKey AttackSound() const { return attackSound; }
    SFXAudioKey PokeSound() const { return pokeSound; }
    float TrapZoneMin() const { return trapZoneMin; }
    float TrapZoneMax() const { return trapZoneMax; }
};

} // namespace vusk::game
