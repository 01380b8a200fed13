#pragma once

#include "base/Event.h"
#include "engine/input/PointerEvent.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vusk::engine {

class Input;
class Raycaster;

/// Turns the pointer's state into calls of the handlers in PointerEvent.h. Reached by Global<EventSystem>().
///
/// A handler may do anything to the scene, or disable this system. Its exception is logged and the others still run.
class EventSystem {
public:
    /// How far a press may wander, as a share of the screen's width, before it becomes a drag.
    static constexpr float DRAG_THRESHOLD = 12.0f / 640;

    bool IsEnabled() const { return m_enabled; }

    /// Disabling ends a press or drag at the start of the next frame, without a click.
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    /// The foremost thing at a screen position, whether or not the system is enabled. Its node is empty on a miss.
    RaycastHit Raycast(Vec2 position);
    /// Numbers each Raycast while its rays are cast, and is 0 between them. Nothing in the scene changes during one,
    /// so what one raycaster works out may serve the others of the same pass.
    std::uint64_t RaycastPass() const { return m_pass; }
    Node* NodeAt(Vec2 position) { return Raycast(position).node.Get(); }

    /// The node that would hear of a tap at this position: the one that takes the click, else the press.
    Node* ClickTargetAt(Vec2 position) { return ClickTargetOf(NodeAt(position)); }
    /// The same for a tap that hits this node, for a caller that needs both and would otherwise cast the ray twice.
    static Node* ClickTargetOf(Node* hit);

    /// What the pointer was over in this frame.
    Node* HoveredNode() const { return m_event.hit.node.Get(); }

    void Process(const Input& input);

    /// Raised before the handlers at every press, with the node that was hit or null.
    Event<Node*> OnPressed;

private:
    friend class Raycaster;

    void Hover(Node* target);
    void Press();
    void Drag();
    void Release(bool mayClick);
    void EndPress();

    std::vector<Raycaster*> m_raycasters;
    std::vector<RaycastHit> m_hits;
    std::vector<Ref<Node>> m_hovered;
    PointerEvent m_event;
    Ref<Node> m_pressed;
    Ref<Node> m_clickable;
    Ref<Node> m_draggable;
    bool m_enabled = true;
    std::uint64_t m_pass = 0;
    std::uint64_t m_passes = 0;
};

} // namespace vusk::engine
