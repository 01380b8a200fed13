#pragma once

#include "engine/content/Type.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace vusk::game {

class Character;
class SpellCard;

/// The party that the player sends into another dungeon: the picked raiders and spell cards.
class RaiderPicker final : public engine::Component {
public:
    static void Describe(engine::Type<RaiderPicker>& /*type*/) {}

    // TODO(pvp): the picker itself; until it exists nobody is picked.
    std::vector<std::shared_ptr<Character>> PickedRaiders() const { return {}; }
    std::vector<std::shared_ptr<SpellCard>> PickedSpellCards() const { return {}; }
};

} // namespace vusk::game
