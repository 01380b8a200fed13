#include "game/ui/widgets/PercentageFillBar.h"

#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

void PercentageFillBar::Describe(engine::Type<PercentageFillBar>& type) {
    type.Field("horizontalFill", &PercentageFillBar::m_horizontalFill)
        .Field("verticalFill", &PercentageFillBar::m_verticalFill)
        .Field("fillImage", &PercentageFillBar::m_fillImage)
        .Field("boundsRect", &PercentageFillBar::m_boundsRect);
}

void PercentageFillBar::SetPercentage(float percent) {
    engine::RectTransform* fill = m_fillImage.Get();
    const engine::RectTransform* bounds = m_boundsRect.Get();
    if (!fill || !bounds) {
        return;
    }
    // Not a number counts as empty, so that a share of nothing draws no bar rather than a broken one.
    percent = std::isnan(percent) ? 0 : std::clamp(percent, 0.0f, 1.0f);
    const engine::Vec2 size = fill->Size();
    const engine::Vec2 whole = bounds->Size();
    fill->SetSize(engine::HORIZONTAL, m_horizontalFill ? percent * whole.x : size.x);
    fill->SetSize(engine::VERTICAL, m_verticalFill ? percent * whole.y : size.y);
}

} // namespace vusk::game
