#pragma once

#include "game/collectables/ICollectable.h"

namespace vusk::game {

/// A card that casts a spell in a raid.
class SpellCard : public ICollectable {
public:
    // TODO(collectables): cards come from their definitions; this holds only what sounds need.
    explicit SpellCard(std::string id) : m_id(std::move(id)) {}

    std::string Id() const override { return m_id; }

private:
    std::string m_id;
};

} // namespace vusk::game
