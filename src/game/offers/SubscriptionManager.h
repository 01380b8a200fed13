#pragma once

namespace vusk::game {

/// The player's subscriptions, their spells and their daily chests.
// TODO(offers): there are no subscriptions yet.
class SubscriptionManager final {
public:
    static bool AnyAreActive() { return false; }
};

} // namespace vusk::game
