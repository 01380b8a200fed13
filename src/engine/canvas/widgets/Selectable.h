#pragma once

#include "engine/canvas/Widget.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Color.h"

namespace vusk::engine {

class Graphic;

VUSK_ENUM(SelectionState, Normal, Highlighted, Pressed, Disabled);

/// Base of the controls: it follows the pointer and shows its state.
///
/// It tints its target graphic, if it has one. With `animate` it also sets the trigger named after the state on its
/// node's animator, if that has such a parameter.
class Selectable : public Widget, public IPressHandler, public IHoverHandler {
public:
    static void Describe(Type<Selectable>& type);

    /// Its own switch. IsInteractable also heeds the canvas groups above.
    bool Interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    SelectionState CurrentState() const;

    /// Shows the current state if it is not the one shown.
    void RefreshState();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerExit(const PointerEvent& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override { RefreshState(); }

protected:
    /// `instant` when it has just been enabled.
    virtual void ShowState(SelectionState state, bool instant);

private:
    Color TintFor(SelectionState state) const;
    void TriggerAnimation(SelectionState state) const;

    Ref<Graphic> m_target;
    Color m_highlightedTint;
    Color m_pressedTint{0.8f, 0.78f, 0.88f};
    Color m_disabledTint{0.6f, 0.58f, 0.72f};
    bool m_animate = false;
    bool m_interactable = true;

    std::optional<SelectionState> m_shown;
    bool m_isPointerInside = false;
    bool m_isPointerDown = false;
};

} // namespace vusk::engine
