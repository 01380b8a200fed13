#include "engine/render/View.h"

#include "engine/render/Screen.h"

namespace vusk::engine {

View View::Overlay() {
    return {.position = Screen::Size() / 2, .size = Screen::Size(), .nearDistance = -INFINITY, .farDistance = INFINITY};
}

Vec2 View::WorldToViewport(Vec3 point) const {
    const Rect visible = VisibleAt(point.z);
    if (visible.Width() == 0) {
        return {0.5f, 0.5f};
    }
    return {(point.x - visible.min.x) / visible.Width(), (point.y - visible.min.y) / visible.Height()};
}

Vec3 View::ViewportToWorld(Vec2 point, float z) const {
    const Rect visible = VisibleAt(z);
    return {visible.min + point * visible.Size(), z};
}

std::array<float, 16> View::WorldToClip() const {
    // Nothing is tested against depth, and what is too near or too far has been culled, so clip z stays 0.
    const Vec2 scale{2 / size.x, 2 / size.y};
    std::array<float, 16> matrix{};
    matrix[0] = scale.x;
    matrix[5] = scale.y;
    matrix[11] = isPerspective ? 1 : 0;
    matrix[12] = -position.x * scale.x;
    matrix[13] = -position.y * scale.y;
    matrix[15] = isPerspective ? -position.z : 1;
    return matrix;
}

} // namespace vusk::engine
