#pragma once

namespace vusk::game {

/// Measures how long starting and playing take.
// TODO(analytics): nothing is measured yet.
class SessionTracking {
public:
    static void Boot() {}
    static void BootFinished() {}
};

} // namespace vusk::game
