#pragma once

#include "engine/Global.h"

#include <utility>

namespace vusk::game {

/// The tutorial's wait for the wheel: met once after the wheel has applied a multiplier. The flag belongs to the run,
/// so a game started again in the same process begins with the wheel unspun.
class WheelSpunCondition final {
public:
    static void SetWheelSpun() { engine::Global<Flag>().isSpun = true; }

    /// True once for each time the wheel was spun.
    static bool ConsumeWheelSpun() { return std::exchange(engine::Global<Flag>().isSpun, false); }

private:
    struct Flag {
        bool isSpun = false;
    };
};

} // namespace vusk::game
