#pragma once

#include "engine/scene/Component.h"

#include <memory>

namespace vusk::engine {
class Image;
}

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

class CollectableDuplicateDisplay;
class CollectableFramePopulator;
class ICollectable;

/// A card of any collectable: name, level, kind, portrait, new badge, duplicate bar and rarity frame. A tap opens
/// the collectable's info popup, as seen from a store: without paging and without actions.
///
/// It keeps the collectable weakly. Every part of its layout may be left out.
class CollectablePopulator final : public engine::Component {
public:
    static void Describe(engine::Type<CollectablePopulator>& type);

    void Populate(const std::shared_ptr<ICollectable>& collectable);
    void ShowBadge(bool show);
    /// Bound to the card's button.
    void _CardPressed();

    std::shared_ptr<ICollectable> Collectable() const { return m_collectable.lock(); }

private:
    engine::Ref<Vorlan::SmartText> m_nameText;
    engine::Ref<Vorlan::SmartText> m_levelText;
    engine::Ref<Vorlan::SmartText> m_typeLabelText;
    engine::Ref<engine::Image> m_iconImage;
    engine::Ref<engine::Node> m_newBadge;
    engine::Ref<CollectableDuplicateDisplay> m_duplicateBarPopulator;
    engine::Ref<CollectableFramePopulator> m_framePopulator;
    std::weak_ptr<ICollectable> m_collectable;
};

} // namespace vusk::game
