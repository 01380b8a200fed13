#pragma once

#include <iosfwd>

namespace vusk::drive {

class Driver;

/// Taps, drags, presses the back key, waits and goes away at random, but never lets the game quit. The driver's seed
/// and clock decide what it does. A Failure tells of the last few steps. A long run tells `out` how far it has come
/// every PROGRESS_STEPS steps.
void RunMonkey(Driver& driver, int steps, std::ostream& out);

inline constexpr int PROGRESS_STEPS = 10000;

} // namespace vusk::drive
