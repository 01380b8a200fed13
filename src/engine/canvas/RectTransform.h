#pragma once

#include "engine/canvas/Alignment.h"
#include "engine/scene/Component.h"

#include <optional>

namespace vusk::engine {

class Camera;

/// Shorthands for the anchors, with the pivot at the same place. The Stretch forms span the parent: wholly, along its
/// middle (X, Y) or along one edge.
VUSK_ENUM(Anchor, Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Stretch, StretchX,
          StretchY, StretchTop, StretchBottom, StretchLeft, StretchRight);

/// Gives a node a rectangle that hangs from its parent's, and sets the node's local x and y. Content calls it `Rect`.
///
/// The anchors are fractions of the parent's rectangle. The size is what lies between them plus SizeDelta; the pivot,
/// a fraction of that size, is the node's origin and lies AnchoredPosition away from the anchors. A change reaches all
/// the rectangles below at once.
class RectTransform final : public Component {
public:
    static void Describe(Type<RectTransform>& type);

    /// The node's rectangle. A node without one gets one that fills its parent.
    static RectTransform& Of(Node& node);

    Vec2 AnchorMin() const { return Settled().m_anchorMin; }
    Vec2 AnchorMax() const { return Settled().m_anchorMax; }
    Vec2 Pivot() const { return *Settled().m_pivot; }
    Vec2 AnchoredPosition() const { return Settled().m_position; }
    Vec2 SizeDelta() const { return Settled().m_sizeDelta; }
    void SetAnchorMin(Vec2 anchor) { Change(Settled().m_anchorMin, anchor); }
    void SetAnchorMax(Vec2 anchor) { Change(Settled().m_anchorMax, anchor); }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchor(Anchor preset);
    void SetPivot(Vec2 pivot) { Change(*Settled().m_pivot, pivot); }
    void SetAnchoredPosition(Vec2 position) { Change(Settled().m_position, position); }
    void SetSizeDelta(Vec2 size) { Change(Settled().m_sizeDelta, size); }

    /// How far each edge lies inside its anchor: left, top, right, bottom. Only stretched axes take them.
    Vec4 Margins() const;
    void SetMargins(Vec4 margins);

    /// Sets the real size on one axis and keeps the anchors.
    void SetSize(int axis, float size);

    /// Hangs the rectangle from one edge of its parent, `inset` away from it.
    void SetInsetAndSize(Edge edge, float inset, float size);

    /// Use these to move the node. A position set on the node itself is lost at the next change, unless the parent has
    /// no rectangle, as with a canvas in the world.
    void SetLocalPosition(Vec2 position);
    void SetWorldPosition(Vec3 position);

    /// Around the node's origin.
    Rect LocalRect() const { return m_isPlaced ? m_rect : RectWithin(ParentRect()); }
    Vec2 Size() const { return LocalRect().Size(); }
    Rect WorldBounds() const { return GetNode().World().Bounds(LocalRect()); }
    RectTransform* Parent() const;

    /// Where a screen position meets this node's plane. `camera` is null for an overlay canvas. Empty when the node is
    /// scaled to nothing.
    std::optional<Vec2> ScreenToLocal(Vec2 screenPosition, const Camera* camera) const;
    bool ContainsScreenPoint(Vec2 screenPosition, const Camera* camera) const;
    Rect ScreenBounds(const Camera* camera) const;

    /// The node's place in the drawing order of its canvas: greater is in front.
    int Depth() const;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { Place(); }
    void OnChildrenChanged() override;

private:
    friend class DrawOrder;

    /// Content may write the shorthands in any order, so they are turned into the plain fields at the first use.
    RectTransform& Settled() const { return m_isSettled ? const_cast<RectTransform&>(*this) : Settle(); }
    RectTransform& Settle() const;
    void ApplyMargins(Vec4 margins);

    void Change(Vec2& field, Vec2 value);
    Rect ParentRect() const;
    Rect RectWithin(const Rect& parent) const;
    Vec2 AnchorPoint(const Rect& parent) const;
    void Place();
    void NotifyResized();

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    std::optional<Vec2> m_pivot;
    Vec2 m_position;
    Vec2 m_sizeDelta;
    std::optional<Anchor> m_preset;
    std::optional<Vec4> m_margins;

    Rect m_rect;
    Vec2 m_placedAt;
    int m_depth = 0;
    bool m_isSettled = false;
    bool m_isPlaced = false;
};

} // namespace vusk::engine
