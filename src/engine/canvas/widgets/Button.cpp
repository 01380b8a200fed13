/*
 * Drops clicks while the button is not interactable, so neither the bound action nor OnClick's
 * listeners hear of them.
 */
#include "engine/canvas/widgets/Button.h"

#include "engine/content/Type.h"

namespace vusk::engine {

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>().Field("onClick", &Button::m_onClick);
}

void Button::OnPointerClick(const PointerEvent& /*event*/) {
    if (IsInteractable()) {
        m_onClick.Invoke();
        OnClick.Raise();
    }
}

} // namespace vusk::engine
