#pragma once

#include "game/spells/ISpellCaster.h"

#include <memory>

namespace vusk::game {

/// Casts a pet's spell: a caster of the defending side that stands in the pet's location. It is shared, so that the
/// clean-up after its ended effects can keep it for the frame it needs.
class PetSpellCaster final : public NonCharacterCaster, public std::enable_shared_from_this<PetSpellCaster> {
public:
    explicit PetSpellCaster(int environmentIndex) : m_environmentIndex(environmentIndex) {}
    int EnvironmentIndex() const override { return m_environmentIndex; }
    std::shared_ptr<const void> KeepAlive() const override { return weak_from_this().lock(); }

private:
    int m_environmentIndex;
};

} // namespace vusk::game
