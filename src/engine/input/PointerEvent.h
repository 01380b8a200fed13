#pragma once

#include "engine/math/Vec.h"
#include "engine/render/Drawable.h"

namespace vusk::engine {

class Camera;

/// Something under the pointer, as a raycaster found it.
struct RaycastHit {
    Ref<Node> node;
    Ref<Camera> camera; ///< Empty on an overlay canvas.
    float distance = 0;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    int depth = 0;
};

/// The state of the pointer as a handler sees it. Positions are in screen pixels from the bottom left.
struct PointerEvent {
    Vec2 position;
    Vec2 delta; ///< Since the last frame.
    Vec2 pressPosition;
    Vec2 wheel;
    RaycastHit hit;      ///< What is under the pointer now.
    RaycastHit pressHit; ///< What was under it at the press. Its camera turns positions into a rectangle's space.
    bool dragging = false;
};

// An event goes to the nearest node, from the one that was hit upwards, that has an enabled component with the
// matching interface, and there to all such components.

/// The release goes to the node that took the press, wherever the pointer is by then. It also comes when the press
/// turns into another node's drag or is cancelled.
class IPressHandler {
public:
    virtual ~IPressHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

/// A press and a release on the same node.
class IClickHandler {
public:
    virtual ~IClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Unlike the others, these reach every node from the one that was hit upwards.
class IHoverHandler {
public:
    virtual ~IHoverHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& event) = 0;
    virtual void OnPointerExit(const PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    /// At a press that may become a drag.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent& event) = 0;
    virtual void OnEndDrag(const PointerEvent&) {}
    /// Whether the pointer has to travel a little before the drag begins.
    virtual bool UsesDragThreshold() const { return true; }
};

class IWheelHandler {
public:
    virtual ~IWheelHandler() = default;
    virtual void OnWheel(const PointerEvent& event) = 0;
};

} // namespace vusk::engine
