#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/Character.h"
#include "game/collectables/CharacterVisualDefinition.h"

namespace vusk::game {

/// Owns the monsters and heroes and their tables.
class CharacterManager final : public engine::Component {
public:
    // TODO(collectables): there are no visual tables yet, so no character has a look or a voice of its own.
    const CharacterVisualDefinition* FindVisualsFromDefinition(const Character&) const { return nullptr; }
};

} // namespace vusk::game
