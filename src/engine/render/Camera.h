#pragma once

#include "engine/math/Color.h"
#include "engine/render/Texture.h"
#include "engine/render/View.h"
#include "engine/scene/Component.h"

namespace vusk::engine {

/// Shows the world from its node's position, looking along +z, on the screen or in a render target.
/// Cameras draw in the order of their depth, and those with a target before all others.
class Camera final : public Component {
public:
    static void Describe(Type<Camera>& type);

    /// The first enabled camera whose node is tagged "MainCamera", if any.
    static Camera* Main();

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }

    /// Half the height that an orthographic camera sees.
    float OrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }

    /// Vertical, in degrees.
    float FieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }

    float NearDistance() const { return m_near; }
    float FarDistance() const { return m_far; }

    int Depth() const { return m_depth; }
    void SetDepth(int depth) { m_depth = depth; }

    /// The node layers that it sees. With none named it sees all.
    void SetLayers(std::vector<int> layers) { m_layers = std::move(layers); }
    std::uint32_t LayerMask() const;

    /// Without one it draws over what earlier cameras have left.
    std::optional<Color> ClearColor() const { return m_clearColor; }
    void SetClearColor(std::optional<Color> color) { m_clearColor = color; }

    /// Null for the screen.
    const std::shared_ptr<Texture>& Target() const { return m_target; }
    void SetTarget(std::shared_ptr<Texture> target) { m_target = std::move(target); }

    /// The part of its target that it draws into, in fractions from the bottom left.
    const Rect& Viewport() const { return m_viewport; }
    void SetViewport(const Rect& viewport) { m_viewport = viewport; }

    /// The viewport in pixels.
    Rect PixelRect() const;
    float Aspect() const;

    View GetView() const;

    // Screen points are pixels of the target. A `z` is a depth in the world, not a distance from the camera.
    Vec2 WorldToViewport(Vec3 point) const { return GetView().WorldToViewport(point); }
    Vec3 ViewportToWorld(Vec2 point, float z) const { return GetView().ViewportToWorld(point, z); }
    Vec2 WorldToScreen(Vec3 point) const { return ViewportToScreen(WorldToViewport(point)); }
    Vec3 ScreenToWorld(Vec2 point, float z) const { return ViewportToWorld(ScreenToViewport(point), z); }
    Vec2 ViewportToScreen(Vec2 point) const;
    Vec2 ScreenToViewport(Vec2 point) const;

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent() const override;

private:
    bool m_orthographic = false;
    float m_orthographicSize = 568;
    float m_fieldOfView = 60;
    float m_near = 1;
    float m_far = 100'000;
    int m_depth = 0;
    std::vector<int> m_layers;
    std::optional<Color> m_clearColor;
    Rect m_viewport{{0, 0}, {1, 1}};
    std::shared_ptr<Texture> m_target;
};

} // namespace vusk::engine
