#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Keeps the messages that the server and the game send the player, and what they have claimed.
class InboxManager final : public engine::Component {
public:
    // TODO(inbox): there are no messages yet, so there is nothing to claim.
    void ClaimAllRewardMessages() {}
};

} // namespace vusk::game
