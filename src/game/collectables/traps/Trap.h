#pragma once

#include "game/collectables/ICollectable.h"
#include "game/collectables/traps/TrapVisualDefinition.h"

namespace vusk::game {

/// A trap that the player sets in a room.
class Trap : public ICollectable {
public:
    // TODO(collectables): traps come from their definitions; this holds only what sounds need.
    Trap(std::string id, int environmentIndex, TrapVisualDefinition visuals = {})
        : m_id(std::move(id)), m_environmentIndex(environmentIndex), m_visuals(visuals) {}

    std::string Id() const override { return m_id; }
    /// The location it is set in, -1 for none.
    int EnvironmentIndex() const { return m_environmentIndex; }
    const TrapVisualDefinition& Visuals() const { return m_visuals; }

private:
    std::string m_id;
    int m_environmentIndex;
    TrapVisualDefinition m_visuals;
};

} // namespace vusk::game
