#pragma once

#include "engine/scene/Component.h"
#include "game/ui/InputBlockFlags.h"

namespace vusk::game {

/// Switches the interface's pointer input off while any reason to block it is set, and on once none is left.
///
/// The exit question is the one exception: it forces input on while its reason stays recorded, and until it clears
/// that reason no other owner's release switches input off again.
class InputManager final : public engine::Component {
public:
    bool IsEnabled() const { return m_isEnabled; }
    InputBlockFlags DisabledFlags() const { return m_disabledFlags; }

    void DisableSystem(InputBlockFlags flag);
    /// Clearing a reason that was never set is harmless.
    void EnableSystem(InputBlockFlags flag);
    /// Switches input on and leaves the reasons as they are.
    void ForceEnabled();

private:
    void SetEnabled(bool enabled);

    InputBlockFlags m_disabledFlags = InputBlockFlags::None;
    bool m_isEnabled = true;
    bool m_knowsEventSystem = false;
};

} // namespace vusk::game
