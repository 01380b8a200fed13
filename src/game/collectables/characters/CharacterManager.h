#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterVisualDefinition.h"

namespace vusk::game {

/// Owns the monsters that defend the dungeon: which the player has, and how far each has been levelled.
// TODO(collectables): no monster can be had yet.
class CharacterManager final : public engine::Component {
public:
    /// Gives the player every monster that comes with the location at `environmentIndex`.
    void UnlockStartingDefenders(int /*environmentIndex*/) {}

    /// The look and the voice of a character's kind. Null while there are no visual tables.
    const CharacterVisualDefinition* FindVisualsFromDefinition(const Character&) const { return nullptr; }

    /// While the player edits the defence that other players will attack.
    bool InPvPDefenseSetup() const { return false; }
};

} // namespace vusk::game
