/*
 * Works out where a rectangle lies from its anchors, pivot, position and size, and passes changes
 * down the tree. Loaded presets and margins wait until Settle turns them into those plain values.
 * Setters such as SetAnchors change the values and end in Place, which moves the node, stores the
 * rectangle with the pivot as its origin and, if that differs, has NotifyResized place the
 * children and tell the widgets. A parent's rectangle must therefore be right before its children
 * are placed.
 */
#include "engine/canvas/RectTransform.h"

#include "engine/canvas/Canvas.h"
#include "engine/canvas/Widget.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"

namespace vusk::engine {
namespace {

Rect AnchorsOf(Anchor preset) {
    switch (preset) {
    case Anchor::Center: break;
    case Anchor::Left: return {{0, 0.5f}, {0, 0.5f}};
    case Anchor::Right: return {{1, 0.5f}, {1, 0.5f}};
    case Anchor::Top: return {{0.5f, 1}, {0.5f, 1}};
    case Anchor::Bottom: return {{0.5f, 0}, {0.5f, 0}};
    case Anchor::TopLeft: return {{0, 1}, {0, 1}};
    case Anchor::TopRight: return {{1, 1}, {1, 1}};
    case Anchor::BottomLeft: return {{0, 0}, {0, 0}};
    case Anchor::BottomRight: return {{1, 0}, {1, 0}};
    case Anchor::Stretch: return {{0, 0}, {1, 1}};
    case Anchor::StretchX: return {{0, 0.5f}, {1, 0.5f}};
    case Anchor::StretchY: return {{0.5f, 0}, {0.5f, 1}};
    case Anchor::StretchTop: return {{0, 1}, {1, 1}};
    case Anchor::StretchBottom: return {{0, 0}, {1, 0}};
    case Anchor::StretchLeft: return {{0, 0}, {0, 1}};
    case Anchor::StretchRight: return {{1, 0}, {1, 1}};
    }
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}

} // namespace

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Field("anchor", &RectTransform::m_preset)
        .Field("anchorMin", &RectTransform::m_anchorMin, &RectTransform::Place)
        .Field("anchorMax", &RectTransform::m_anchorMax, &RectTransform::Place)
        .Field("pivot", &RectTransform::m_pivot)
        .Field("position", &RectTransform::m_position, &RectTransform::Place)
        .Field("size", &RectTransform::m_sizeDelta, &RectTransform::Place)
        .Field("margins", &RectTransform::m_margins);
}

RectTransform& RectTransform::Of(Node& node) {
    auto* rect = node.GetComponent<RectTransform>();
    if (!rect) {
        // Read first, since creating the component may place the node and overwrite this.
        const Vec2 offset = node.LocalPosition().XY();
        rect = &node.AddComponent<RectTransform>();
        rect->SetAnchoredPosition(offset);
        rect->SetAnchor(Anchor::Stretch);
    }
    return *rect;
}

RectTransform& RectTransform::Settle() const {
    auto& self = const_cast<RectTransform&>(*this);
    self.m_isSettled = true;
    const Rect anchors = AnchorsOf(m_preset.value_or(Anchor::Center));
    // Without a pivot of its own the rectangle takes the centre of its preset: (0, 1) for TopLeft,
    // (0.5, 1) for StretchTop. ApplyMargins needs both pivot and anchors, so it comes last.
    self.m_pivot = m_pivot.value_or(anchors.Centre());
    if (std::exchange(self.m_preset, std::nullopt)) {
        self.m_anchorMin = anchors.min;
        self.m_anchorMax = anchors.max;
    }
    if (const std::optional<Vec4> margins = std::exchange(self.m_margins, std::nullopt)) {
        self.ApplyMargins(*margins);
    }
    return self;
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    // Comes first, or a preset still waiting would later overwrite the anchors set here.
    Settled();
    m_anchorMin = min;
    m_anchorMax = max;
    Place();
}

void RectTransform::SetAnchor(Anchor preset) {
    const Rect anchors = AnchorsOf(preset);
    Settled().m_pivot = anchors.Centre();
    SetAnchors(anchors.min, anchors.max);
}

Vec4 RectTransform::Margins() const {
    const Vec2 low = AnchoredPosition() - SizeDelta() * Pivot();
    const Vec2 high = low + m_sizeDelta;
    // Left, top, right and bottom, each positive towards the inside. ApplyMargins takes them in
    // the same order.
    return {low.x, -high.y, -high.x, low.y};
}

void RectTransform::SetMargins(Vec4 margins) {
    Settled().ApplyMargins(margins);
    Place();
}

void RectTransform::ApplyMargins(Vec4 margins) {
    const Vec2 before{margins.x, margins.w};
    const Vec2 after{margins.z, margins.y};
    for (const int axis : {HORIZONTAL, VERTICAL}) {
        // Where the anchors coincide, size and position stay as they are. Otherwise margins of 10
        // on the left and 20 on the right with a pivot of 0.5 give a size of -30 and a position of
        // 10 - 15 = -5.
        if (m_anchorMin[axis] != m_anchorMax[axis]) {
            m_sizeDelta[axis] = -before[axis] - after[axis];
            m_position[axis] = before[axis] + m_sizeDelta[axis] * Pivot()[axis];
        }
    }
}

void RectTransform::SetSize(int axis, float size) {
    Vec2 delta = SizeDelta();
    // The size is kept relative to the span of the anchors: 300 in a parent of 400, stretched from
    // 0 to 1, is stored as -100.
    delta[axis] = size - (ParentRect().Size() * (m_anchorMax - m_anchorMin))[axis];
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSize(Edge edge, float inset, float size) {
    const int axis = edge == Edge::Left || edge == Edge::Right ? HORIZONTAL : VERTICAL;
    const bool isHigh = edge == Edge::Right || edge == Edge::Top;
    Settled();
    m_anchorMin[axis] = m_anchorMax[axis] = isHigh ? 1 : 0;
    m_sizeDelta[axis] = size;
    // With an inset of 10 from the right, a size of 100 and a pivot of 0.5, the position is -110 +
    // 50 = -60, and the rectangle runs from -110 to -10.
    m_position[axis] = (isHigh ? -inset - size : inset) + size * Pivot()[axis];
    Place();
}

void RectTransform::SetLocalPosition(Vec2 position) {
    SetAnchoredPosition(position - AnchorPoint(ParentRect()));
}

void RectTransform::SetWorldPosition(Vec3 position) {
    GetNode().SetPosition(position);
    // Recorded so that the next Place computes the same spot and does not pull the node back.
    m_position = GetNode().LocalPosition().XY() - AnchorPoint(ParentRect());
}

RectTransform* RectTransform::Parent() const {
    const Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 screenPosition, const Camera* camera) const {
    const Transform& world = GetNode().World();
    // A node scaled to nothing on an axis has no inverse, so no point can hit it.
    if (world.Determinant() == 0) {
        return std::nullopt;
    }
    const Vec3 point = camera ? camera->ScreenToWorld(screenPosition, world.origin.z) : Vec3(screenPosition);
    return world.Inverse().Point(point).XY();
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPosition, const Camera* camera) const {
    const std::optional<Vec2> point = ScreenToLocal(screenPosition, camera);
    return point && LocalRect().Contains(*point);
}

Rect RectTransform::ScreenBounds(const Camera* camera) const {
    const Rect bounds = WorldBounds();
    if (!camera) {
        return bounds;
    }
    const float z = GetNode().Position().z;
    return {camera->WorldToScreen({bounds.min, z}), camera->WorldToScreen({bounds.max, z})};
}

int RectTransform::Depth() const {
    if (Canvas* canvas = Canvas::Above(GetNode())) {
        // m_depth is written while an order is gathered, so the order is asked for before the
        // depth is read.
        canvas->SortingCanvas().Order();
    }
    return m_depth;
}

void RectTransform::OnCreate() {
    // A node that only groups others on a canvas need not say that it fills its parent.
    if (Node* parent = GetNode().Parent(); parent && !Parent() && Canvas::Above(*parent)) {
        // Adding the component runs OnCreate for the parent in turn, so a gap of several nodes is
        // filled upwards.
        Of(*parent);
    }
    Place();
}

void RectTransform::OnEnable() {
    Place();
    Canvas::InvalidateOrder(GetNode());
    MarkLayoutDirty(GetNode());
}

void RectTransform::OnDisable() {
    Canvas::InvalidateOrder(GetNode());
    MarkLayoutDirty(GetNode());
}

void RectTransform::OnChildrenChanged() {
    Canvas::InvalidateOrder(GetNode());
    MarkLayoutDirty(GetNode());
}

void RectTransform::Change(Vec2& field, Vec2 value) {
    if (field != value) {
        field = value;
        Place();
    }
}

Rect RectTransform::ParentRect() const {
    const RectTransform* parent = Parent();
    return parent ? parent->LocalRect() : Rect{};
}

Rect RectTransform::RectWithin(const Rect& parent) const {
    const Vec2 size = parent.Size() * (AnchorMax() - AnchorMin()) + SizeDelta();
    // The pivot is the origin: 100 by 40 with a pivot of (0.5, 0) gives (-50, 0) to (50, 40).
    return {-size * Pivot(), size - size * Pivot()};
}

Vec2 RectTransform::AnchorPoint(const Rect& parent) const {
    return parent.min + parent.Size() * (AnchorMin() + (AnchorMax() - AnchorMin()) * Pivot());
}

void RectTransform::Place() {
    // Until the node wakes, its fields may be half loaded and its parent is not final.
    if (!m_isPlaced && !GetNode().IsActive()) {
        return;
    }
    Node& node = GetNode();
    const RectTransform* above = Parent();
    const Rect parent = above ? above->LocalRect() : Rect{};
    // Under another rectangle the node is put in place each time. With none above, it moves only
    // when the computed position changes, so a position set directly on the node stays.
    if (const Vec2 position = AnchorPoint(parent) + AnchoredPosition();
        std::exchange(m_placedAt, position) != position || above) {
        node.SetLocalPosition({position, node.LocalPosition().z});
    }

    const Rect rect = RectWithin(parent);
    const bool wasPlaced = std::exchange(m_isPlaced, true);
    // The first placing is reported even if the rectangle equals the initial one. A mere move is
    // not, as children follow their parent's transform.
    if (std::exchange(m_rect, rect) != rect || !wasPlaced) {
        NotifyResized();
    }
}

void RectTransform::NotifyResized() {
    Node& node = GetNode();
    // Children come first, so that the widgets hear of the new size when the rectangles below are
    // placed. A child whose own rectangle is unchanged passes nothing further down.
    for (int i = 0; i < node.ChildCount(); ++i) {
        if (auto* child = node.Child(i).GetComponent<RectTransform>(); child) {
            child->Place();
        }
    }
    node.ForEachLiveComponent<Widget>([](Widget& widget) { widget.OnRectResized(); });
    MarkLayoutDirty(node);
}

} // namespace vusk::engine
