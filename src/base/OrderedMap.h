#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vusk {

/// A hash map that is walked in the order of insertion. Replacing a value keeps its place.
///
/// It follows the standard maps, so that generic code can use it. Entries lie in one array: inserting or erasing
/// invalidates references, and erasing takes linear time. A key must not be changed through an iterator.
template <class K, class V>
class OrderedMap {
    /// Lets text keys be looked up without a copy.
    using KeyView = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) {
            insert_or_assign(key, value);
        }
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    iterator find(const KeyView& key) { return begin() + PositionOf(key); }
    const_iterator find(const KeyView& key) const { return begin() + PositionOf(key); }
    bool contains(const KeyView& key) const { return m_positions.contains(key); }

    /// The value of a key, or null.
    V* Find(const KeyView& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    const V* Find(const KeyView& key) const {
        const auto entry = find(key);
        return entry == end() ? nullptr : &entry->second;
    }

    /// Throws std::out_of_range for a missing key.
    V& at(const KeyView& key) { return const_cast<V&>(std::as_const(*this).at(key)); }
    const V& at(const KeyView& key) const {
        const V* value = Find(key);
        return value ? *value : throw std::out_of_range("The key is not in the map");
    }

    /// The entry at a position in the order. Throws std::out_of_range beyond the last.
    const value_type& EntryAt(std::size_t position) const { return m_entries.at(position); }

    V& operator[](const KeyView& key) { return try_emplace(key).first->second; }

    template <class... Args>
    std::pair<iterator, bool> try_emplace(const KeyView& key, Args&&... args) {
        if (const auto entry = find(key); entry != end()) {
            return {entry, false};
        }
        m_entries.emplace_back(K(key), V(std::forward<Args>(args)...));
        m_positions.emplace(m_entries.back().first, size() - 1);
        return {end() - 1, true};
    }

    std::pair<iterator, bool> insert_or_assign(const KeyView& key, V value) {
        if (const auto entry = find(key); entry != end()) {
            entry->second = std::move(value);
            return {entry, false};
        }
        return try_emplace(key, std::move(value));
    }

    iterator erase(const_iterator entry) {
        const auto erased = static_cast<std::size_t>(entry - m_entries.cbegin());
        m_positions.erase(entry->first);
        for (auto& [key, position] : m_positions) {
            position -= position > erased ? 1 : 0;
        }
        return m_entries.erase(entry);
    }

    std::size_t erase(const KeyView& key) {
        const auto entry = find(key);
        if (entry == end()) {
            return 0;
        }
        erase(entry);
        return 1;
    }

    void clear() {
        m_entries.clear();
        m_positions.clear();
    }

    /// A copy of the keys, for a walk that changes the map.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const value_type& entry : m_entries) {
            keys.push_back(entry.first);
        }
        return keys;
    }

    /// The order counts.
    bool operator==(const OrderedMap& other) const { return m_entries == other.m_entries; }

private:
    struct Hash : std::hash<KeyView> {
        using is_transparent = void;
    };

    std::ptrdiff_t PositionOf(const KeyView& key) const {
        const auto position = m_positions.find(key);
        return static_cast<std::ptrdiff_t>(position == m_positions.end() ? size() : position->second);
    }

    std::vector<value_type> m_entries;
    std::unordered_map<K, std::size_t, Hash, std::equal_to<>> m_positions;
};

} // namespace vusk
