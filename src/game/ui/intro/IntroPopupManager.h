#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Greets the player once the game is on screen: the popups that wait for a start, such as the welcome back, one after
/// the other.
// TODO(ui): no popup greets the player yet.
class IntroPopupManager final : public engine::Component {
public:
    /// Starts the sequence. The game scene has loaded and the profile is in by then.
    void OnGameStart() {}
};

} // namespace vusk::game
