#pragma once

#include <cstdint>

namespace vusk::bench {

/// How many times operator new has been called in this program so far, on any thread.
std::int64_t Allocations();

} // namespace vusk::bench
