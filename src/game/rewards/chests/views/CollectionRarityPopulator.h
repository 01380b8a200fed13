#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "game/collectables/CollectableTypes.h"

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
} // namespace vusk::Vorlan

namespace vusk::game {

class ChestDefinition;

/// A reward cell that sums a chest up by its headline: its gems, its keys, its gold and prestige, or else the least
/// number of collectables of its first rarity. The calendar reads what it found to match the cell to its day.
class CollectionRarityPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<CollectionRarityPopulator>& type);

    void Populate(const ChestDefinition& chestDefinition);
    void SetMonsterTextColor(engine::Color color);

    Rarity PopulatedRarity() const { return m_populatedRarity; }
    CollectableType PopulatedType() const { return m_populatedType; }
    bool IsCollectable() const { return m_isCollectable; }

private:
    void ShowOnly(Vorlan::SmartText* line);

    engine::Ref<Vorlan::SmartText> m_countLabel;
    engine::Ref<Vorlan::SmartText> m_typeText;
    engine::Ref<Vorlan::LocaliseText> m_typeLocalise;
    engine::Ref<engine::Node> m_collectableIcon;
    engine::Ref<engine::Node> m_collectableContainer;
    engine::Ref<Vorlan::SmartText> m_keyText;
    engine::Ref<Vorlan::SmartText> m_premiumText;
    engine::Ref<Vorlan::SmartText> m_goldText;
    engine::Ref<Vorlan::SmartText> m_chiText;
    Rarity m_populatedRarity = Rarity::None;
    CollectableType m_populatedType = CollectableType::Unknown;
    bool m_isCollectable = false;
};

} // namespace vusk::game
