#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {

/// Chooses how large the units of its node's canvas are. A canvas without one scales so that the whole design size
/// fits, and grows in units along the axis that has room to spare.
class CanvasScaler final : public Component {
public:
    static void Describe(Type<CanvasScaler>& type);

    static float ScaleToContainDesign(Vec2 pixels);

    Vec2 ReferenceResolution() const { return m_reference; }
    void SetReferenceResolution(Vec2 size) { m_reference = size; }

    /// At 0 the canvas is as wide as the reference, at 1 as high.
    float MatchWidthOrHeight() const { return m_match; }
    void SetMatchWidthOrHeight(float weight) { m_match = weight; }

    float ScaleFor(Vec2 pixels) const;

    void CheckContent() const override;

private:
    Vec2 m_reference{640, 1136};
    float m_match = 0;
};

} // namespace vusk::engine
