#pragma once

#include "base/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/inbox/InboxMessage.h"

#include <vector>

namespace vusk::game {

/// Keeps the messages that the server and the game send the player, and what they have claimed.
class InboxManager final : public engine::Component {
public:
    // TODO(inbox): there are no messages yet, so there is nothing to claim.
    void ClaimAllRewardMessages() {}
    // TODO(inbox): fetch the platform's messages; until then there are none to fetch.
    /// Brings the messages up to date with the platform's inbox.
    engine::Routine RefreshMessages() { co_return; }
    // TODO(inbox): no messages arrive yet, so there are none of any kind.
    /// The messages of one kind, in the order they came.
    std::vector<InboxMessage> GetMessages(InboxMessageType /*type*/) const { return {}; }

    /// Raised whenever messages arrive, are read or go.
    Event<> OnInboxMessagesChanged;
};

} // namespace vusk::game
