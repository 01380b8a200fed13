#pragma once

#include <vector>

namespace vusk::game {

class ISpellLocation;

/// Orders spell targets by their distance, in room units, from a reference point: the nearest first. Distances that
/// differ by less than 0.0001 compare equal, so the order is not a strict weak one: sort with `InsertionSort` below,
/// never with the standard sort, which may run past the ends of the list on such an order.
///
/// One shared instance is kept, and the caller sets its reference point before use.
class CloserComparer {
public:
    static CloserComparer& CachedInstance();

    float ReferencePoint = 0;

    /// Negative when `a` is nearer than `b`.
    int Compare(const ISpellLocation& a, const ISpellLocation& b) const { return Closer(a, b, ReferencePoint); }
    static int Closer(const ISpellLocation& a, const ISpellLocation& b, float referencePoint);
};

/// A stable insertion sort for orders that may say "equal" of things that are not: it never reads outside the list.
/// `compare(a, b)` answers negative when `a` goes first.
template <class T, class Compare>
void InsertionSort(std::vector<T>& items, Compare compare) {
    for (std::size_t i = 1; i < items.size(); ++i) {
        for (std::size_t j = i; j > 0 && compare(items[j], items[j - 1]) < 0; --j) {
            std::swap(items[j], items[j - 1]);
        }
    }
}

} // namespace vusk::game
