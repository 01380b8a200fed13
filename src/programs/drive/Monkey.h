#pragma once

namespace vusk::drive {

class Driver;

/// Taps, drags, presses the back key, waits and goes away at random, but never lets the game quit. The driver's seed
/// and clock decide what it does. A Failure tells of the last few steps.
void RunMonkey(Driver& driver, int steps);

} // namespace vusk::drive
