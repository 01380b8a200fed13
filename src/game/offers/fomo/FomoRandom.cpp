#include "game/offers/fomo/FomoRandom.h"

#include <cstdlib>
#include <limits>

namespace vusk::game {
namespace {

constexpr std::int64_t BIG = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t SEED_CONSTANT = 161803398;

} // namespace

FomoRandom::FomoRandom(std::int32_t seed) {
    // The magnitude of the lowest 32-bit number does not fit; it counts as the highest.
    const std::int64_t magnitude =
        seed == std::numeric_limits<std::int32_t>::min() ? BIG : std::llabs(static_cast<std::int64_t>(seed));
    std::int64_t current = std::llabs(SEED_CONSTANT - magnitude) % BIG;
    m_table[55] = current;
    std::int64_t previous = 1;
    for (int i = 1; i <= 54; ++i) {
        const int index = (21 * i) % 55;
        m_table[index] = previous;
        previous = current - previous;
        if (previous < 0) {
            previous += BIG;
        }
        current = m_table[index];
    }
    // Warm the table up, so that nearby seeds part ways at once.
    for (int round = 0; round < 4; ++round) {
        for (int i = 1; i <= 55; ++i) {
            m_table[i] -= m_table[1 + (i + 30) % 55];
            if (m_table[i] < 0) {
                m_table[i] += BIG;
            }
        }
    }
    m_next = 0;
    m_nextAhead = 31;
}

double FomoRandom::NextDouble() {
    if (++m_next == 56) {
        m_next = 1;
    }
    if (++m_nextAhead == 56) {
        m_nextAhead = 1;
    }
    std::int64_t value = m_table[m_next] - m_table[m_nextAhead];
    if (value < 0) {
        value += BIG;
    }
    m_table[m_next] = value;
    return static_cast<double>(value) / static_cast<double>(BIG);
}

} // namespace vusk::game
