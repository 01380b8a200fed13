#pragma once

namespace vusk::game {

/// The store's sale announcements, which it reads from the platform's messages.
class StoreMessaging {
public:
    // TODO(store): read the sale announcements again; the store shows no sales yet.
    /// Reads the platform's messages again, after the inbox has been refreshed.
    static void ProcessStoreMessages() {}
};

} // namespace vusk::game
