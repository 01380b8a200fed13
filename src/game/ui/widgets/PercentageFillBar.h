#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class RectTransform;
}

namespace vusk::game {

/// Sizes a fill to a share of its bounds, along either axis or both; the other keeps its size.
class PercentageFillBar final : public engine::Component {
public:
    static void Describe(engine::Type<PercentageFillBar>& type);

    /// A fraction, held to 0 to 1.
    void SetPercentage(float percent);

private:
    bool m_horizontalFill = true;
    bool m_verticalFill = false;
    engine::Ref<engine::RectTransform> m_fillImage;
    engine::Ref<engine::RectTransform> m_boundsRect;
};

} // namespace vusk::game
