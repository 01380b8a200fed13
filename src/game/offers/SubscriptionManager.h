#pragma once

namespace vusk::game {

/// The player's subscriptions, their spells and their daily chests.
// TODO(offers): there are no subscriptions yet.
class SubscriptionManager final {
public:
    static bool AnyAreActive() { return false; }
    /// Whether the game sells subscriptions at all, so that there is something for the player to manage.
    static bool AreOffered() { return false; }
};

} // namespace vusk::game
