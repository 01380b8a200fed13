/*
 * Limits a camera's viewport to the rectangle Cameras reports, read once per enabling, so a later
 * change of it shows only after the next one.
 */
#include "game/dungeon/ViewportRectConform.h"

#include "engine/render/Camera.h"
#include "game/dungeon/Cameras.h"

namespace vusk::game {

void ViewportRectConform::Describe(engine::Type<ViewportRectConform>& type) {
    type.Field("myCamera", &ViewportRectConform::m_myCamera);
}

void ViewportRectConform::OnEnable() {
    // A camera that is already set wins over the one on the component's own node.
    if (!m_myCamera) {
        m_myCamera = GetComponent<engine::Camera>();
    }
    const auto cameras = Cameras::Instance();
    if (m_myCamera && cameras) {
        m_myCamera->SetViewport(cameras->ConformToViewportRect());
    }
}

} // namespace vusk::game
