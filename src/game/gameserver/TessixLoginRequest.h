#pragma once

#include <cstdint>

namespace vusk::game {

/// Logs the player in to the online platform.
// TODO(gameserver): log in, and store the user.
class TessixLoginRequest {
public:
    /// The stored platform user, or 0.
    static std::int64_t LoadTessixId() { return 0; }
};

} // namespace vusk::game
