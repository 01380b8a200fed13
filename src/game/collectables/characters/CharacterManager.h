#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/characters/CharacterVisualDefinition.h"
#include "game/collectables/characters/Defender.h"

#include <memory>
#include <vector>

namespace vusk::game {

/// Owns the monsters that defend the dungeon, and the character and spell tables that every unit and spell is made
/// from. It holds one defender for each ownable row, for the whole run (`shared_ptr`); everyone else keeps weak links.
// TODO(collectables): loading the tables, saving, the collections and the opponent's dungeon.
class CharacterManager final : public engine::Component, public ICollectableManager {
public:
    /// Gives the player every monster that comes with the location at `environmentIndex`.
    void UnlockStartingDefenders(int /*environmentIndex*/) {}

    /// How many monsters the character unlock table gives with the location of that identifier.
    int CountUnlockedAt(std::string_view /*locationId*/) const { return 0; }

    /// The look and the voice of a character's kind. Null while there are no visual tables.
    const CharacterVisualDefinition* FindVisualsFromDefinition(const Character&) const { return nullptr; }

    /// While the player edits the defence that other players will attack.
    bool InPvPDefenseSetup() const { return false; }

    /// Never null; empty tables until they have been loaded.
    const std::shared_ptr<const CharacterTables>& Tables() const { return m_tables; }
    const std::vector<std::shared_ptr<Defender>>& Defenders() const { return m_defenders; }

    std::vector<std::shared_ptr<ICollectable>> Collectables() const override;
    std::shared_ptr<ICollectable> GetCollectableById(std::string_view id) const override;

private:
    std::shared_ptr<const CharacterTables> m_tables = std::make_shared<CharacterTables>();
    std::vector<std::shared_ptr<Defender>> m_defenders;
};

} // namespace vusk::game
