#pragma once

#include <utility>

namespace vusk::game {

/// The tutorial's wait for the wheel: met once after the wheel has applied a multiplier.
class WheelSpunCondition final {
public:
    static void SetWheelSpun() { s_wheelSpun = true; }

    /// True once for each time the wheel was spun.
    static bool ConsumeWheelSpun() { return std::exchange(s_wheelSpun, false); }

private:
    static inline bool s_wheelSpun = false;
};

} // namespace vusk::game
