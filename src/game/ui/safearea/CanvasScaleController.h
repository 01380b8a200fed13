#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class CanvasScaler;
}

namespace vusk::game {

/// Has its canvas scale to the screen's width on a screen as narrow as `midway` (width over height) or narrower, and
/// to its height on any wider one. It decides once, at its first frame. Without a canvas scaler it logs an error.
class CanvasScaleController final : public engine::Component {
public:
    static void Describe(engine::Type<CanvasScaleController>& type);

    void OnStart() override;

private:
    engine::Ref<engine::CanvasScaler> m_scaler;
    float m_midway = 9.0f / 16;
};

} // namespace vusk::game
