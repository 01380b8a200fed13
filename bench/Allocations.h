#pragma once

#include <cstdint>

namespace vusk::bench {

/// Whether this build counts allocations: under the sanitizers, theirs is the operator new that counts.
bool CountsAllocations();

/// How many times operator new has been called in this program so far, on any thread; 0 when not counted.
std::int64_t Allocations();

} // namespace vusk::bench
