#pragma once

#include "base/Enum.h"

#include <cstdint>

namespace vusk::game {

/// Logs the player in to the online platform.
// TODO(gameserver): log in, and store the user.
class TessixLoginRequest {
public:
    /// Where the platform user is looked for. Every source gives the same answer.
    VUSK_NESTED_ENUM(TessixIDSource, Any, KVS, PlayerPrefs);

    /// The stored platform user, or 0.
    static std::int64_t LoadTessixId(TessixIDSource /*source*/ = TessixIDSource::Any) { return 0; }
};

} // namespace vusk::game
