#pragma once

#include "game/collectables/ICollectable.h"

namespace vusk::game {

/// A monster or a hero: a collectable that fights.
class Character : public ICollectable {
public:
    // TODO(collectables): characters come from their definitions; this holds only what sounds need.
    Character(std::string id, int environmentIndex) : m_id(std::move(id)), m_environmentIndex(environmentIndex) {}

    std::string Id() const override { return m_id; }
    /// The location it stands in, -1 for none.
    virtual int EnvironmentIndex() const { return m_environmentIndex; }

private:
    std::string m_id;
    int m_environmentIndex;
};

} // namespace vusk::game
