#pragma once

#include <array>
#include <cstdint>

namespace vusk::game {

/// The daily store's repeatable generator: a subtractive generator over a 55-entry table. Every device that holds
/// the same seed draws the same numbers, which is what lets the server hand out a seed in place of the offers.
class FomoRandom {
public:
    explicit FomoRandom(std::int32_t seed = 0);

    /// From 0 up to but excluding 1.
    double NextDouble();

private:
    std::array<std::int64_t, 56> m_table{};
    int m_next = 0;
    int m_nextAhead = 0;
};

} // namespace vusk::game
