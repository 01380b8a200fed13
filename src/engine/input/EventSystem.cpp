/*
 * Finds the foremost node under the pointer each frame and turns the pointer's changes into
 * handler calls. Process first updates the shared event and the hovered nodes, then runs a press
 * or a drag, then a release, then the wheel. A press fixes which nodes take the press, the click
 * and the drag; later frames work from those three references until Release clears them.
 */
#include "engine/input/EventSystem.h"

#include "engine/Diagnostics.h"
#include "engine/input/Input.h"
#include "engine/input/Raycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace vusk::engine {
namespace {

template <class Handler>
Node* FindHandler(Node* node) {
    // The search starts at the node itself and gives null when neither it nor any ancestor has a
    // live handler.
    while (node && !node->GetLiveComponent<Handler>()) {
        node = node->Parent();
    }
    return node;
}

template <class Handler>
void Send(const Ref<Node>& target, void (Handler::*method)(const PointerEvent&), const PointerEvent& event) {
    if (const Node* node = target.Get()) {
        node->ForEachLiveComponent<Handler>(
            [&](Handler& handler) { Guarded("a pointer handler", [&] { (handler.*method)(event); }); });
    }
}

/// Greater for what is drawn later. Overlays come after every camera.
auto DrawingRank(const RaycastHit& hit) {
    const float cameraDepth = hit.camera ? hit.camera->Depth() : std::numeric_limits<float>::max();
    // Tuples compare from the left, so each value matters only when all before it tie. Distance is
    // negated to let the nearer win: of 5 and 8, -5 is the greater.
    return std::tuple(cameraDepth, hit.sortingLayer, hit.sortingOrder, -hit.distance, hit.depth);
}

} // namespace

RaycastHit EventSystem::Raycast(Vec2 position) {
    m_hits.clear();
    // Counting up before use keeps 0 free to mean that no pass is running.
    m_pass = ++m_passes;
    for (Raycaster* raycaster : m_raycasters) {
        Guarded("Raycast", [&] { raycaster->Raycast(position, m_hits); });
    }
    m_pass = 0;
    return m_hits.empty() ? RaycastHit{} : *std::ranges::max_element(m_hits, {}, DrawingRank);
}

Node* EventSystem::ClickTargetOf(Node* hit) {
    // A click handler further up wins over a press handler nearer to the hit.
    Node* clickable = FindHandler<IClickHandler>(hit);
    return clickable ? clickable : FindHandler<IPressHandler>(hit);
}

void EventSystem::Process(const Input& input) {
    m_event.position = input.PointerPosition();
    m_event.delta = input.PointerDelta();
    m_event.wheel = input.WheelDelta();

    const bool isListening = m_enabled && !input.WasPointerCancelled();
    m_event.hit =
        isListening && Rect{{}, Screen::Size()}.Contains(m_event.position) ? Raycast(m_event.position) : RaycastHit{};
    Hover(m_event.hit.node.Get());
    if (!isListening) {
        Release(false);
        return;
    }

    if (input.WasPointerPressed()) {
        Press();
    } else if (m_draggable && m_event.delta != Vec2{}) {
        // A release frame that also moved comes through here first, so a quick flick becomes a
        // drag before Release could take it for a click.
        Drag();
    }
    if (input.WasPointerReleased()) {
        Release(true);
    }
    if (m_event.wheel != Vec2{}) {
        Send(FindHandler<IWheelHandler>(HoveredNode()), &IWheelHandler::OnWheel, m_event);
    }
}

void EventSystem::Hover(Node* target) {
    for (std::size_t i = m_hovered.size(); i-- > 0;) {
        // A copy, since the erase below removes the list's own reference before the handlers are
        // called.
        const Ref<Node> node = m_hovered[i];
        if (!node || !target || !target->IsWithin(*node)) {
            m_hovered.erase(m_hovered.begin() + static_cast<std::ptrdiff_t>(i));
            Send(node, &IHoverHandler::OnPointerExit, m_event);
        }
    }
    for (Node* node = target; node; node = node->Parent()) {
        // Moving between two buttons of one panel thus sends the panel nothing: it stays in the
        // list.
        if (std::ranges::none_of(m_hovered, [node](const Ref<Node>& known) { return known.Get() == node; })) {
            m_hovered.emplace_back(node);
            Send(node, &IHoverHandler::OnPointerEnter, m_event);
        }
    }
}

void EventSystem::Press() {
    Node* hit = HoveredNode();
    m_event.pressPosition = m_event.position;
    m_event.pressHit = m_event.hit;
    m_pressed = FindHandler<IPressHandler>(hit);
    m_clickable = FindHandler<IClickHandler>(hit);
    m_draggable = FindHandler<IDragHandler>(hit);

    Guarded("OnPressed", [&] { OnPressed.Raise(hit); });
    Send(m_pressed, &IPressHandler::OnPointerDown, m_event);
    Send(m_draggable, &IDragHandler::OnPotentialDrag, m_event);
}

void EventSystem::Drag() {
    if (!m_event.dragging) {
        const auto* handler = m_draggable->GetLiveComponent<IDragHandler>();
        const float travelled = (m_event.position - m_event.pressPosition).Length();
        // On a screen 1280 pixels wide the threshold is about 24 pixels. It is tested only until
        // the drag begins, so returning to the start does not end one.
        if (!handler || (handler->UsesDragThreshold() && travelled < DRAG_THRESHOLD * Screen::Size().x)) {
            return;
        }
        m_event.dragging = true;
        Send(m_draggable, &IDragHandler::OnBeginDrag, m_event);

        // Scrolling a list must not tap the button on which the finger landed.
        m_clickable = nullptr;
        // A node that takes both press and drag keeps its press until the release.
        if (m_pressed != m_draggable) {
            EndPress();
        }
    }
    Send(m_draggable, &IDragHandler::OnDrag, m_event);
}

void EventSystem::EndPress() {
    // The field is emptied before the call, so a press that ended at the start of a drag gets no
    // second OnPointerUp from Release.
    Send(std::exchange(m_pressed, nullptr), &IPressHandler::OnPointerUp, m_event);
}

void EventSystem::Release(bool mayClick) {
    const Ref<Node> clickable = std::exchange(m_clickable, nullptr);
    // Decided before EndPress, whose handlers may change the scene. If both sides are null this is
    // true, but the click then has no target and Send does nothing.
    const bool isClick = mayClick && clickable.Get() == FindHandler<IClickHandler>(HoveredNode());
    EndPress();
    if (isClick) {
        Send(clickable, &IClickHandler::OnPointerClick, m_event);
    }
    if (m_event.dragging) {
        Send(m_draggable, &IDragHandler::OnEndDrag, m_event);
    }
    // Cleared only now because OnEndDrag still needs the target, and its handlers still see
    // dragging as true.
    m_draggable = nullptr;
    m_event.dragging = false;
}

} // namespace vusk::engine
