#pragma once

#include <cstdlib>

namespace vusk::test {

/// A number from the environment, which the long runs by hand set; the short run's otherwise.
inline int FromEnvironment(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

} // namespace vusk::test
