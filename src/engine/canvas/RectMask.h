#pragma once

#include "engine/canvas/GraphicRaycaster.h"
#include "engine/canvas/Widget.h"

namespace vusk::engine {

/// Hides whatever of its node's children lies outside its rectangle, from the eye and from the pointer. A canvas below
/// it that overrides sorting escapes. The cut is always upright.
class RectMask final : public Widget, public IRaycastFilter {
public:
    bool AcceptsPoint(Vec2 screenPosition, const Camera* camera) const override;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vusk::engine
