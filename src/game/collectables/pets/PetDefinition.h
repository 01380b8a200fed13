#pragma once

#include "game/app/data/Database.h"
#include "game/dungeon/EnvironmentIndex.h"

namespace vusk::game {

/// One pet: the location it belongs to and the spell it casts when an audit starts there.
class PetDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<PetDefinition>& type);

    std::string ID() const override { return m_petId; }
    /// The product that sells it; nothing in the game reads it.
    const std::string& ProductID() const { return m_productId; }
    game::EnvironmentIndex Environment() const { return m_environment; }
    const std::string& SpellID() const { return m_spellId; }

private:
    std::string m_petId;
    std::string m_productId;
    game::EnvironmentIndex m_environment = game::EnvironmentIndex::HeadQuarters;
    std::string m_spellId;
};

using PetDatabase = SerializableDatabase<PetDefinition>;

} // namespace vusk::game
