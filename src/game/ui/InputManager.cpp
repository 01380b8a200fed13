#include "game/ui/InputManager.h"

#include "engine/Global.h"
#include "engine/input/EventSystem.h"

namespace vusk::game {

void InputManager::DisableSystem(InputBlockFlags flag) {
    m_disabledFlags |= flag;
    SetEnabled(m_disabledFlags == InputBlockFlags::None);
}

void InputManager::EnableSystem(InputBlockFlags flag) {
    m_disabledFlags &= ~flag;
    // While the exit question is up its buttons must answer, whoever else lets go of input meanwhile.
    SetEnabled(m_disabledFlags == InputBlockFlags::None || HasFlag(m_disabledFlags, InputBlockFlags::ExitConfirmation));
}

void InputManager::ForceEnabled() {
    SetEnabled(true);
}

void InputManager::SetEnabled(bool enabled) {
    engine::EventSystem& events = engine::Global<engine::EventSystem>();
    if (!m_knowsEventSystem) {
        m_knowsEventSystem = true;
        events.SetEnabled(m_isEnabled);
    }
    if (enabled != m_isEnabled) {
        m_isEnabled = enabled;
        events.SetEnabled(enabled);
    }
}

} // namespace vusk::game
