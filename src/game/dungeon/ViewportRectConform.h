#pragma once

#include "engine/scene/Component.h"

namespace vusk::engine {
class Camera;
}

namespace vusk::game {

/// Keeps its camera's drawing to the part of the screen that nothing covers, each time it is enabled. Without a
/// camera or a Cameras in the scene it does nothing.
class ViewportRectConform final : public engine::Component {
public:
    static void Describe(engine::Type<ViewportRectConform>& type);

private:
    void OnEnable() override;

    engine::Ref<engine::Camera> m_myCamera;
};

} // namespace vusk::game
