/*
 * Ties a canvas to its place among other canvases and fits the outermost one to the screen or its
 * camera's view. FindPlace caches the canvas above whenever the node is created, enabled or moved
 * to another parent, and questions of mode, camera and scale climb that chain to the root. The
 * draw order is only marked stale on a change and collected again when Order is next asked for.
 */
#include "engine/canvas/Canvas.h"

#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/CanvasScaler.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace vusk::engine {

void Canvas::Describe(Type<Canvas>& type) {
    type.Base<Drawable>()
        .Field("mode", &Canvas::m_mode)
        .Field("camera", &Canvas::m_camera)
        .Field("planeDistance", &Canvas::m_planeDistance)
        .Field("overrideSorting", &Canvas::m_overrideSorting);
}

void Canvas::InvalidateOrder(const Node& node) {
    // Marks the whole chain, since any canvas above may be the one whose order holds this node.
    for (Canvas* canvas = Above(node); canvas; canvas = canvas->Outer()) {
        canvas->m_isOrderStale = true;
    }
}

Canvas* Canvas::Outer() const {
    // Until FindPlace has run, the tree itself is searched, starting at the parent so that a
    // canvas does not find itself.
    if (m_knowsOuter) {
        return m_outer.Get();
    }
    const Node* parent = GetNode().Parent();
    return parent ? Above(*parent) : nullptr;
}

Canvas& Canvas::RootCanvas() {
    Canvas* outer = Outer();
    return outer ? outer->RootCanvas() : *this;
}

Canvas& Canvas::SortingCanvas() {
    // Outer cannot be null here, since a canvas without one sorts itself.
    return SortsItself() ? *this : Outer()->SortingCanvas();
}

void Canvas::SetMode(RenderMode mode) {
    m_mode = mode;
    FitToScreen();
}

Camera* Canvas::WorldCamera() const {
    return RootCanvas().m_camera.Get();
}

void Canvas::SetWorldCamera(Camera* camera) {
    m_camera = camera;
    FitToScreen();
}

Camera* Canvas::EventCamera() const {
    Camera* camera = Mode() == RenderMode::Overlay ? nullptr : WorldCamera();
    // Only a world canvas falls back on the main camera. In camera mode without a camera the
    // result stays null, which makes it an overlay.
    return !camera && Mode() == RenderMode::World ? Camera::Main() : camera;
}

void Canvas::SetOverrideSorting(bool overrides) {
    m_overrideSorting = overrides;
    InvalidateOrder(GetNode());
}

Rect Canvas::PixelRect() const {
    const Camera* camera = EventCamera();
    return camera ? camera->PixelRect() : Rect{{}, Screen::Size()};
}

const DrawOrder& Canvas::Order() {
    if (std::exchange(m_isOrderStale, false)) {
        m_order.Collect(GetNode());
    }
    return m_order;
}

void Canvas::FitToScreen() {
    Node& node = GetNode();
    if (m_mode == RenderMode::World || Outer() || !node.IsActive()) {
        m_scaleFactor = 1;
        return;
    }
    const Rect pixels = PixelRect();
    // An empty area would lead to divisions by zero below, so the last fit stays.
    if (pixels.IsEmpty()) {
        return;
    }
    const auto* scaler = node.GetComponent<CanvasScaler>();
    m_scaleFactor = scaler ? scaler->ScaleFor(pixels.Size()) : CanvasScaler::ScaleToContainDesign(pixels.Size());
    // With a reference of 640 by 1136 matched by width, 1280 by 2400 pixels give a factor of 2 and
    // a canvas of 640 by 1200 units.
    const Vec2 size = pixels.Size() / m_scaleFactor;

    const Camera* camera = EventCamera();
    const float z = camera ? camera->GetNode().Position().z + m_planeDistance : 0;
    const Rect area = camera ? camera->GetView().VisibleAt(z) : pixels;

    RectTransform& rect = RectTransform::Of(node);
    if (rect.Size() != size || rect.AnchorMin() != rect.AnchorMax()) {
        rect.SetAnchor(Anchor::Center);
        rect.SetSizeDelta(size);
    }
    // Makes the canvas as high as the area it fills. An overlay 1200 units high on 2400 pixels
    // gets a scale of 2; before a camera that sees 12 world units at that depth, it gets 0.01.
    if (const Vec2 scale = Vec2{1, 1} * (area.Height() / size.y); scale != node.LocalScale()) {
        node.SetLocalScale(scale);
    }
    // The node sits at its pivot, so a pivot in the middle puts it at the centre of the area.
    if (const Vec3 origin(area.min + area.Size() * rect.Pivot(), z); origin != node.Position()) {
        rect.SetWorldPosition(origin);
    }
}

bool Canvas::ShowsIn(const View& view) const {
    if (!SortsItself() || !RootCanvas().IsActiveAndEnabled()) {
        return false;
    }
    // An overlay has no event camera, so it matches just the view whose camera is null.
    return Mode() == RenderMode::World ? Drawable::ShowsIn(view) : view.camera == EventCamera();
}

void Canvas::Draw(const View& view, Batcher& batcher) {
    // Groups above a nested canvas lie outside its own order, so their combined alpha is passed in
    // as the starting value.
    Order().Draw(view, batcher, Outer() ? CanvasGroup::AlphaAt(*GetNode().Parent()) : 1);
}

void Canvas::FindPlace() {
    // The former outer canvas must hear of the change before m_outer is overwritten, or it would
    // go on with an order that still includes this one.
    if (Canvas* former = m_outer.Get()) {
        InvalidateOrder(former->GetNode());
    }
    // Clearing the flag makes Outer search the tree instead of returning the old answer.
    m_knowsOuter = false;
    m_outer = Outer();
    m_knowsOuter = true;
    InvalidateOrder(GetNode());
    FitToScreen();
}

void Canvas::OnEnable() {
    Drawable::OnEnable();
    RectTransform::Of(GetNode());
    Global<CanvasSystem>().Add(*this);
    FindPlace();
}

void Canvas::OnDisable() {
    Drawable::OnDisable();
    Global<CanvasSystem>().Remove(*this);
    InvalidateOrder(GetNode());
}

void Canvas::OnParentChanged() {
    Drawable::OnParentChanged();
    FindPlace();
}

} // namespace vusk::engine
