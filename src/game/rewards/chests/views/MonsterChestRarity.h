#pragma once

#include "engine/scene/Component.h"
#include "game/collectables/CollectableTypes.h"

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class ChestDefinition;

/// A row that shows how many collectables of one rarity a chest brings at least, over monsters, traps and spell
/// cards: "5+", or nothing when it promises none.
class MonsterChestRarity final : public engine::Component {
public:
    static void Describe(engine::Type<MonsterChestRarity>& type);

    void Initialise(const ChestDefinition& chestDefinition);
    int Count() const { return m_count; }

private:
    engine::Ref<Vorlan::SmartText> m_countLabel;
    engine::Ref<engine::Node> m_icon;
    Rarity m_monsterRarity = Rarity::Common;
    int m_count = 0;
};

} // namespace vusk::game
