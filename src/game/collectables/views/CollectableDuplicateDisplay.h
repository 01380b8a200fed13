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

class ICollectable;

/// The bar of duplicates towards a collectable's next level, "3/10", which can count up over a second to show
/// copies just won. A maxed collectable shows its max marker in place of the bar.
///
/// It keeps the collectable weakly; every part of its layout may be left out.
class CollectableDuplicateDisplay final : public engine::Component {
public:
    static constexpr float LERP_SECONDS = 1.0F;

    static void Describe(engine::Type<CollectableDuplicateDisplay>& type);

    /// `countToLerp` is the number of copies just won that the bar counts up; 0 or less for none.
    void Initialise(const std::shared_ptr<ICollectable>& collectable, int countToLerp);
    /// Draws the shown value against the next level's need.
    void ShowValue();
    void HideMaxButton();

    float ShownValue() const { return m_current; }
    int Target() const { return m_target; }
    int Max() const { return m_max; }

private:
    void OnUpdate() override;

    engine::Ref<Vorlan::SmartText> m_countText;
    engine::Ref<Vorlan::SmartText> m_fullCountText;
    bool m_showFutureValue = false;
    engine::Ref<engine::Node> m_fullBarContainer;
    engine::Ref<engine::Node> m_progressBarContainer;
    engine::Ref<engine::Image> m_bar;
    bool m_allowLerp = true;
    engine::Ref<engine::Node> m_maxButton;
    engine::Ref<engine::Node> m_progressText;
    engine::Ref<engine::Node> m_fullFill;

    int m_target = 0;
    int m_max = 0;
    float m_current = -1;
    std::weak_ptr<ICollectable> m_collectable;
    float m_lerpPerSecond = 0;
};

} // namespace vusk::game
