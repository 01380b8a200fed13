#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Shows the tutorial's speech popups, pointing finger and darkening.
class TutorialViewController final : public engine::Component {
public:
    // TODO(tutorial): there is no overlay yet, so nothing takes the back key.
    /// True while a speech popup is up, which then keeps the back key.
    bool BackPressed() { return false; }
    /// Whether the current step lets the back key act.
    bool IsBackButtonAllowed() const { return true; }
};

} // namespace vusk::game
