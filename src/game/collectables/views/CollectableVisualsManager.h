#pragma once

#include "base/Enum.h"
#include "engine/render/Drawable.h"
#include "engine/scene/Component.h"
#include "game/collectables/views/RarityVisualDefinition.h"

#include <memory>

namespace vusk::engine {
class Sprite;
}

namespace vusk::game {

class ACollectableVisualDefinition;
class ICollectable;

/// Knows how every collectable looks on a card: the look of each rarity, and each kind's visual rows, through which
/// a card finds its portrait. It also draws a unit's figure in front of a popup, for the info panels and the share
/// pictures. A manager of the game; cards and panels ask it through the manager registry.
///
/// A collectable without a visual row, or with a row that names no portrait yet, shows the neutral portrait.
class CollectableVisualsManager final : public engine::Component {
public:
    /// The engine's object layers, by number.
    VUSK_NESTED_ENUM(Layers, Default = 0, TransparentFX = 1, IgnoreRayCast = 2, Water = 4, UI = 5, Background = 8,
                     Defenders = 9, Presents = 10, Wheel = 11, SubVisual = 12);

    static void Describe(engine::Type<CollectableVisualsManager>& type);

    /// The rarity's look, or Common's for a rarity without one; null only with no looks at all.
    const RarityVisualDefinition* GetRarityByRarity(Rarity rarity) const;
    /// The visual row of a monster, a spell card or the pet; null for another kind and for one without a row. A
    /// trap's row is of its own kind: its pictures come through GetPortrait.
    const ACollectableVisualDefinition* GetVisualsByCollectable(const ICollectable* collectable) const;
    /// The portrait of a card: the visual row's, else the neutral one.
    std::shared_ptr<const engine::Sprite> GetPortrait(const ICollectable* collectable) const;
    const std::shared_ptr<const engine::Sprite>& FallbackPortrait() const { return m_fallbackPortrait; }
    /// The template of a spell card shown on its own, as an offer shows the card it sells; null without one.
    const engine::Node* GetStandaloneSpellCard() const { return m_standaloneSpellCard.Get(); }

    /// For tests and tools.
    void SetRarityVisuals(RarityVisualCollection visuals) { m_rarityVisuals = std::move(visuals); }

    /// Puts a figure, and everything below it, on that layer and sorting layer, with `offset` added to each order.
    static void ChangeTagSortingLayer(engine::Node& node, Layers layer, engine::SortingLayer sortingLayer, int offset);
    /// The same, above the popup in front, or above the open section when no popup is open.
    static void SortInFront(engine::Node& node, Layers layer, engine::SortingLayer sortingLayer, int offset);
    /// The same, above the nearest canvas over the figure, else above the popup or section in front.
    static void SortInFrontOfParent(engine::Node& node, Layers layer, engine::SortingLayer sortingLayer, int offset);

private:
    RarityVisualCollection m_rarityVisuals;
    std::shared_ptr<const engine::Sprite> m_fallbackPortrait;
    engine::Ref<engine::Node> m_standaloneSpellCard;
};

} // namespace vusk::game
