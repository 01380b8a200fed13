#pragma once

#include "base/Format.h"
#include "base/Random.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

/// What <algorithm> lacks for lists. Whatever takes one element out of an empty list gives a default-made one.
/// The caller says which dice are thrown: engine::GameRandom() or engine::CosmeticRandom().
namespace vusk::Vorlan::ArrayExtensions {

template <class List>
typename List::value_type GetRandom(const List& list, Random& random) {
    return list.empty() ? typename List::value_type() : list[random.Range(0, static_cast<int>(list.size()))];
}

template <class T>
T RemoveRandom(std::vector<T>& list, Random& random) {
    if (list.empty()) {
        return T();
    }
    const auto picked = list.begin() + random.Range(0, static_cast<int>(list.size()));
    T element = std::move(*picked);
    list.erase(picked);
    return element;
}

template <class T>
T RemoveLast(std::vector<T>& list) {
    if (list.empty()) {
        return T();
    }
    T element = std::move(list.back());
    list.pop_back();
    return element;
}

/// Takes the accepted elements out of the list and hands them back. Both keep their order.
template <class T, class Predicate>
std::vector<T> RemoveIf(std::vector<T>& list, Predicate accepts) {
    std::vector<T> kept;
    std::vector<T> removed;
    for (T& element : list) {
        (accepts(element) ? removed : kept).push_back(std::move(element));
    }
    list = std::move(kept);
    return removed;
}

/// Removes one equal element, the first, for each of the items.
template <class T>
void RemoveRange(std::vector<T>& list, std::vector<T> items) {
    for (const T& item : items) {
        if (const auto found = std::ranges::find(list, item); found != list.end()) {
            list.erase(found);
        }
    }
}

/// The position of the first accepted element, or -1.
template <class List, class Predicate>
int IndexOf(const List& list, Predicate accepts) {
    const auto found = std::ranges::find_if(list, accepts);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

/// Shuffles as much of `length` elements from `index` on as the list has. Unlike std::shuffle, a seed gives the same
/// order with every standard library.
template <class List>
void Shuffle(List& list, Random& random, int index = 0, int length = std::numeric_limits<int>::max()) {
    const int end = index + std::min(length, static_cast<int>(list.size()) - index);
    for (int i = index; i < end; ++i) {
        std::ranges::swap(list[i], list[random.Range(i, end)]);
    }
}

/// Inserts into a sorted list, after any elements that tie.
template <class T, class Less = std::less<>>
void InsertSorted(std::vector<T>& list, T element, Less less = {}) {
    const auto place = std::upper_bound(list.begin(), list.end(), element, less);
    list.insert(place, std::move(element));
}

/// "[1, 2, 3]".
template <class List, class Converter = std::identity>
std::string Stringify(const List& list, Converter convert = {}) {
    std::string text = "[";
    for (const char* separator = ""; const auto& element : list) {
        text += std::exchange(separator, ", ") + FormatValue(std::invoke(convert, element));
    }
    return text + "]";
}

} // namespace vusk::Vorlan::ArrayExtensions
