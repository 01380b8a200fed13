#pragma once

#include <cstddef>
#include <iterator>
#include <utility>

namespace vusk::Vorlan {

/// Walks the elements of a list that a predicate accepts, without a copy or an allocation:
///
///     for (auto raider : PredicateEnumerator(m_raiders, [room](auto& raider) { return raider->Room() == room; }))
///
/// It goes by position and reads the list as it is at each step, so the loop's body may add and remove elements,
/// which std::views::filter forbids. The list must outlive it.
template <class List, class Predicate>
class PredicateEnumerator {
public:
    class Iterator {
    public:
        explicit Iterator(const PredicateEnumerator& owner) : m_owner(&owner) { SkipRejected(); }

        decltype(auto) operator*() const { return (*m_owner->m_list)[m_index]; }
        Iterator& operator++() {
            ++m_index;
            SkipRejected();
            return *this;
        }
        bool operator==(std::default_sentinel_t) const { return m_index >= std::size(*m_owner->m_list); }

    private:
        void SkipRejected() {
            while (*this != std::default_sentinel && !m_owner->m_accepts(**this)) {
                ++m_index;
            }
        }

        const PredicateEnumerator* m_owner;
        std::size_t m_index = 0;
    };

    PredicateEnumerator(List& list, Predicate accepts) : m_list(&list), m_accepts(std::move(accepts)) {}

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }

    int Count() const {
        int count = 0;
        for (Iterator element = begin(); element != end(); ++element) {
            ++count;
        }
        return count;
    }

    /// A default-made element when none is accepted.
    std::iter_value_t<List> First() const {
        const Iterator first = begin();
        return first == end() ? std::iter_value_t<List>() : *first;
    }

private:
    List* m_list;
    Predicate m_accepts;
};

} // namespace vusk::Vorlan
