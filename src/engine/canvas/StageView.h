#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/math/Color.h"

#include <optional>

namespace vusk::engine {

class Camera;
class Texture;

/// A window in the interface onto a small world of its own, for what only a camera can draw, such as an animated
/// figure in a popup. What is put under Content() stands far from everything else, where a camera of the view's own
/// draws it into a picture of the rectangle's size in screen pixels; the view shows that picture in its canvas's order,
/// so that it sorts, fades and clips with the interface around it.
///
/// Content's units are the rectangle's: its origin lies `origin` away from the rectangle's pivot, scaled by `scale`.
/// Nothing is made until Content() is first asked for, and nothing is drawn while the content is empty.
class StageView final : public Graphic {
public:
    static void Describe(Type<StageView>& type);

    /// Where things go to be shown.
    Node& Content();

    /// The picture that it shows, once there is one.
    const std::shared_ptr<Texture>& Picture() const { return m_picture; }

    /// The point of the content's plane under a screen position, in the world; empty off the rectangle.
    std::optional<Vec3> ScreenToWorld(Vec2 screenPosition) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void OnRectResized() override;

private:
    void Populate(Geometry& geometry) override;
    const Texture* MainTexture() const override;

    /// Sizes the picture and the camera to the rectangle as it is now.
    void Fit();
    /// Where this view's world lies. Each view alive has a place of its own.
    Vec3 StagePosition() const;

    Vec2 m_origin;
    float m_scale = 1;
    Color m_clear{0, 0, 0, 0};

    Ref<Node> m_stage;
    Ref<Node> m_content;
    Ref<Camera> m_camera;
    std::shared_ptr<Texture> m_picture;
    int m_place = -1;
};

} // namespace vusk::engine
