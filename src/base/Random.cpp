/*
 * Steps a 64-bit state by a fixed amount and mixes it; the other draws each use the top bits of
 * one such output.
 */
#include "base/Random.h"

#include <cmath>

namespace vusk {

int Random::Range(int min, int max) {
    // The span is taken as a double because INT_MIN to INT_MAX does not fit an int.
    const double span = static_cast<double>(max) - min;
    return static_cast<int>(min + static_cast<std::int64_t>(NextDouble() * span));
}

float Random::Range(float min, float max) {
    return std::lerp(min, max, Value());
}

float Random::Value() {
    // Dividing by the largest value that 24 bits hold lets the result reach exactly 1.
    constexpr float LARGEST_24_BITS = (1 << 24) - 1;
    return static_cast<float>(NextBits() >> 40) / LARGEST_24_BITS;
}

double Random::NextDouble() {
    return static_cast<double>(NextBits() >> 11) * 0x1p-53;
}

std::uint64_t Random::NextBits() {
    std::uint64_t bits = m_state += 0x9E3779B97F4A7C15;
    bits = (bits ^ (bits >> 30)) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ (bits >> 27)) * 0x94D049BB133111EB;
    return bits ^ (bits >> 31);
}

} // namespace vusk
