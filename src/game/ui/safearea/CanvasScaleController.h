#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace vusk::engine {
class CanvasScaler;
}

namespace vusk::game {

/// Has its canvas scale to the screen's width on a screen as narrow as `midway` (width over height) or narrower, and
/// to its height on any wider one. It decides at its first frame, and again when the screen takes another shape, as a
/// resized window does; a phone's screen keeps its shape. Without a canvas scaler it logs an error.
class CanvasScaleController final : public engine::Component {
public:
    static void Describe(engine::Type<CanvasScaleController>& type);

    void OnStart() override;
    void OnUpdate() override;

private:
    void Decide();

    engine::Ref<engine::CanvasScaler> m_scaler;
    float m_midway = 9.0f / 16;
    /// The screen's size when it last decided.
    engine::Vec2 m_decidedFor;
};

} // namespace vusk::game
