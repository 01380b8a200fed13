#pragma once

#include <cstdint>

namespace vusk {

/// A small generator (SplitMix64) that gives the same numbers for a seed everywhere. A copy goes on from the same
/// state. Not for secrets: see StrongRandomBytes.
class Random {
public:
    explicit Random(std::uint64_t seed = 0) : m_state(seed) {}

    void Seed(std::uint64_t seed) { m_state = seed; }

    /// From `min` up to but excluding `max`; `min` when they are equal. Reversed bounds count down from `min`.
    int Range(int min, int max);
    /// From `min` to `max`, both included.
    float Range(float min, float max);
    /// From 0 to 1, both included.
    float Value();

    /// From 0 up to but excluding 1.
    double NextDouble();
    std::uint64_t NextBits();

private:
    std::uint64_t m_state;
};

} // namespace vusk
