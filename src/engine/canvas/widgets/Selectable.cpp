/*
 * Derives a control's state from two pointer flags, its own switch and the canvas groups above,
 * and shows it as a tint and an animation trigger. The event handlers change the flags and then
 * call RefreshState, which passes a state on to ShowState only when it differs from m_shown.
 * Derived controls that override these handlers have to call them too, or the flags and the
 * picture fall behind.
 */
#include "engine/canvas/widgets/Selectable.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/CanvasGroup.h"
#include "engine/canvas/Graphic.h"
#include "engine/content/Type.h"

namespace vusk::engine {

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("interactable", &Selectable::m_interactable, &Selectable::RefreshState)
        .Field("target", &Selectable::m_target)
        .Field("highlightedTint", &Selectable::m_highlightedTint)
        .Field("pressedTint", &Selectable::m_pressedTint)
        .Field("disabledTint", &Selectable::m_disabledTint)
        .Field("animate", &Selectable::m_animate);
}

void Selectable::SetInteractable(bool interactable) {
    if (Assign(m_interactable, interactable)) {
        RefreshState();
    }
}

bool Selectable::IsInteractable() const {
    return m_interactable && CanvasGroup::AllowsInteraction(GetNode());
}

SelectionState Selectable::CurrentState() const {
    // Disabled outranks the pointer. A press shows only while the pointer is inside: dragged off
    // it reads Normal, and dragged back before the release it reads Pressed again.
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    if (!m_isPointerInside) {
        return SelectionState::Normal;
    }
    return m_isPointerDown ? SelectionState::Pressed : SelectionState::Highlighted;
}

void Selectable::RefreshState() {
    // An empty m_shown differs from every state, so the first refresh after enabling always shows
    // something. While inactive nothing is shown or recorded, and OnEnable catches up.
    if (const SelectionState state = CurrentState(); IsActiveAndEnabled() && state != m_shown) {
        // The new state is stored before ShowState runs, so a refresh from inside it does not show
        // the same state twice.
        const bool isFirst = !std::exchange(m_shown, state);
        ShowState(state, isFirst);
    }
}

void Selectable::OnPointerDown(const PointerEvent& /*event*/) {
    // One that was enabled under the pointer has not heard it enter.
    m_isPointerInside = m_isPointerDown = true;
    RefreshState();
}

void Selectable::OnPointerUp(const PointerEvent& /*event*/) {
    m_isPointerDown = false;
    RefreshState();
}

void Selectable::OnPointerEnter(const PointerEvent& /*event*/) {
    m_isPointerInside = true;
    RefreshState();
}

void Selectable::OnPointerExit(const PointerEvent& /*event*/) {
    m_isPointerInside = false;
    RefreshState();
}

void Selectable::OnEnable() {
    Widget::OnEnable();
    RefreshState();
}

void Selectable::OnDisable() {
    // Forgets the press and the hover, so neither is still in force when it is enabled again.
    // Emptying m_shown makes that next showing count as the first.
    m_isPointerInside = m_isPointerDown = false;
    m_shown.reset();
    if (m_target) {
        // The default colour is also what TintFor gives for Normal, so the graphic is left without
        // a state's tint.
        m_target->SetTint({});
    }
}

void Selectable::ShowState(SelectionState state, bool /*instant*/) {
    if (m_target) {
        m_target->SetTint(TintFor(state));
    }
    if (m_animate) {
        TriggerAnimation(state);
    }
}

Color Selectable::TintFor(SelectionState state) const {
    switch (state) {
    case SelectionState::Normal: break;
    case SelectionState::Highlighted: return m_highlightedTint;
    case SelectionState::Pressed: return m_pressedTint;
    case SelectionState::Disabled: return m_disabledTint;
    }
    return {};
}

void Selectable::TriggerAnimation(SelectionState state) const {
    auto* animator = GetComponent<Animator>();
    // Walks all the states, not just the new one: going to Pressed sets that trigger and resets
    // Normal, Highlighted and Disabled, skipping names the animator lacks.
    for (const EnumTable::Entry& entry : DescribeEnum(state).Entries()) {
        if (!animator || !animator->HasParameter(entry.name)) {
            continue;
        }
        // Triggers stay latched, and one left from an earlier state would fire at the wrong time.
        if (entry.value == static_cast<int>(state)) {
            animator->SetTrigger(entry.name);
        } else {
            animator->ResetTrigger(entry.name);
        }
    }
}

} // namespace vusk::engine
