#pragma once

#include "engine/canvas/DrawOrder.h"
#include "engine/render/Drawable.h"

namespace vusk::engine {

class Camera;

/// Overlay is drawn after all cameras. Camera fills one camera's view, and is an overlay until it has that camera.
/// World is a rectangle in the scene like any sprite.
VUSK_ENUM(RenderMode, Overlay, Camera, World);

/// Draws the graphics at and below its node, parents behind children and earlier siblings behind later ones.
///
/// The outermost canvas decides the mode and the camera, and unless it is in the world it sizes and places its node to
/// fill the screen. A nested canvas hides its part when disabled, and may take a place of its own in the sorting.
class Canvas final : public Drawable {
public:
    static void Describe(Type<Canvas>& type);

    /// The nearest canvas at or above a node, enabled or not.
    static Canvas* Above(const Node& node) { return node.GetComponentInParent<Canvas>(Search::All); }

    /// Tells the canvases above a node that what they draw, or its order, has changed.
    static void InvalidateOrder(const Node& node);

    Canvas& RootCanvas();
    const Canvas& RootCanvas() const { return const_cast<Canvas*>(this)->RootCanvas(); }

    /// This one, or the nearest above it, whose sorting layer and order count.
    Canvas& SortingCanvas();

    RenderMode Mode() const { return RootCanvas().m_mode; }
    void SetMode(RenderMode mode);

    /// The camera that it was given.
    Camera* WorldCamera() const;
    void SetWorldCamera(Camera* camera);

    /// The camera through which it is seen: null for an overlay, the main one for a world canvas that was given none.
    Camera* EventCamera() const;

    bool OverridesSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool overrides);

    /// Screen pixels to a canvas unit; 1 in the world.
    float ScaleFactor() const { return RootCanvas().m_scaleFactor; }
    Rect PixelRect() const;

    /// What a sorting canvas draws, brought up to date.
    const DrawOrder& Order();

    /// Done every frame before layout. It changes nothing unless the camera, the screen or the scaler has.
    void FitToScreen();

    bool ShowsIn(const View& view) const override;
    void Draw(const View& view, Batcher& batcher) override;

    void OnCreate() override { FindPlace(); }
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;

private:
    Canvas* Outer() const;
    bool SortsItself() const { return m_overrideSorting || !Outer(); }
    void FindPlace();

    RenderMode m_mode = RenderMode::Overlay;
    Ref<Camera> m_camera;
    float m_planeDistance = 100;
    bool m_overrideSorting = false;

    Ref<Canvas> m_outer;
    bool m_knowsOuter = false;
    float m_scaleFactor = 1;
    DrawOrder m_order;
    bool m_isOrderStale = true;
};

} // namespace vusk::engine
