#pragma once

#include "base/Random.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>

namespace vusk::Vorlan {

/// Something that WeightUtil can pick. Its owner counts the plays and decides when to reset them.
class IWeighted {
public:
    virtual ~IWeighted() = default;

    /// The relative chance of being picked.
    virtual int ItemWeight() const = 0;
    virtual std::uint16_t ItemPlayCount() const = 0;
};

namespace WeightUtil {

namespace detail {
inline const IWeighted& Weighted(const IWeighted& item) {
    return item;
}
template <class Pointer>
    requires requires(const Pointer& pointer) { *pointer; }
const IWeighted& Weighted(const Pointer& item) {
    return *item;
}
} // namespace detail

/// Picks among the least played of the items, which are IWeighted or point to one, each with a chance in proportion
/// to its weight. Gives the address of the element, or null when all of those weigh nothing. A lone item is always
/// picked.
template <class Items>
auto GetRandom(Items& items, Random& random) -> decltype(&*std::begin(items)) {
    if (std::size(items) == 1) {
        return &*std::begin(items);
    }
    auto fewestPlays = std::numeric_limits<std::uint16_t>::max();
    for (const auto& item : items) {
        fewestPlays = std::min(fewestPlays, detail::Weighted(item).ItemPlayCount());
    }
    const auto chanceOf = [fewestPlays](const IWeighted& item) {
        return item.ItemPlayCount() == fewestPlays ? item.ItemWeight() : 0;
    };

    int total = 0;
    for (const auto& item : items) {
        total += chanceOf(detail::Weighted(item));
    }
    int draw = random.Range(0, total);
    for (auto& item : items) {
        draw -= chanceOf(detail::Weighted(item));
        if (draw < 0) {
            return &item;
        }
    }
    return nullptr;
}

} // namespace WeightUtil
} // namespace vusk::Vorlan
