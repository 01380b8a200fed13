/*
 * Turns a camera's settings into the View that drawing works from, and maps points between its
 * viewport and pixels. A camera is registered with the RenderSystem from OnEnable to OnDisable.
 * The viewport is held in fractions, and the size of the target or screen is read at each call, so
 * results follow a resize.
 */
#include "engine/render/Camera.h"

#include "engine/content/Type.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace vusk::engine {

void Camera::Describe(Type<Camera>& type) {
    type.Base<Component>()
        .Field("orthographic", &Camera::m_orthographic)
        .Field("orthographicSize", &Camera::m_orthographicSize)
        .Field("fieldOfView", &Camera::m_fieldOfView)
        .Field("near", &Camera::m_near)
        .Field("far", &Camera::m_far)
        .Field("depth", &Camera::m_depth)
        .Field("layers", &Camera::m_layers)
        .Field("clear", &Camera::m_clearColor)
        .Field("viewport", &Camera::m_viewport);
}

// Looks only through registered cameras, so a disabled one is not found. If several carry the tag,
// the first in the RenderSystem's order wins.
Camera* Camera::Main() {
    for (Camera* camera : Global<RenderSystem>().Cameras()) {
        if (camera->GetNode().Tag() == "MainCamera") {
            return camera;
        }
    }
    return nullptr;
}

std::uint32_t Camera::LayerMask() const {
    // An empty list stands for every layer.
    std::uint32_t mask = m_layers.empty() ? UINT32_MAX : 0;
    for (const int layer : m_layers) {
        mask |= View::MaskOf(layer);
    }
    return mask;
}

Rect Camera::PixelRect() const {
    const Vec2 size = m_target ? m_target->Size() : Screen::Size();
    // A viewport from (0.5, 0) to (1, 1) on an 800 by 600 target gives (400, 0) to (800, 600).
    return {m_viewport.min * size, m_viewport.max * size};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // The fallback avoids dividing by zero when the target has no height.
    return pixels.IsEmpty() ? 1 : pixels.Width() / pixels.Height();
}

View Camera::GetView() const {
    // The orthographic size is half the visible height, so 5 shows 10 units. In perspective this
    // is the height seen at distance 1: 60 degrees give 2 * tan(30°), about 1.15.
    const float height = 2 * (m_orthographic ? m_orthographicSize : std::tan(m_fieldOfView * DEGREES_TO_RADIANS / 2));
    return {
        .camera = this,
        .position = GetNode().Position(),
        .size = {height * Aspect(), height},
        .isPerspective = !m_orthographic,
        .nearDistance = m_near,
        .farDistance = m_far,
        .layerMask = LayerMask(),
        .viewport = m_viewport,
    };
}

Vec2 Camera::ViewportToScreen(Vec2 point) const {
    const Rect pixels = PixelRect();
    return pixels.min + point * pixels.Size();
}

Vec2 Camera::ScreenToViewport(Vec2 point) const {
    const Rect pixels = PixelRect();
    // Undoes ViewportToScreen. Points beyond the viewport are not clamped and fall outside 0 to 1.
    return {(point.x - pixels.min.x) / pixels.Width(), (point.y - pixels.min.y) / pixels.Height()};
}

void Camera::OnEnable() {
    Global<RenderSystem>().Add(*this);
}

void Camera::OnDisable() {
    Global<RenderSystem>().Remove(*this);
}

void Camera::CheckContent() const {
    if (m_viewport.IsEmpty() || m_far <= m_near) {
        throw std::invalid_argument("The camera's viewport, or the room between its near and far distances, is empty");
    }
    // A layer out of range has the mask 0, so LayerMask would drop it without a word.
    if (std::ranges::any_of(m_layers, [](int layer) { return View::MaskOf(layer) == 0; })) {
        throw std::invalid_argument("Layers run from 0 to 31");
    }
}

} // namespace vusk::engine
