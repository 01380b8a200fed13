#pragma once

#include <map>
#include <string>
#include <type_traits>

namespace vusk::game {

namespace detail {

template <class T>
std::string KeyPartText(const T& part) {
    if constexpr (std::is_arithmetic_v<T>) {
        return std::to_string(part);
    } else {
        return std::string(part);
    }
}

/// A map that finds a text key by a view, so that asking for a known key copies nothing.
template <class K, class V>
using PartMap =
    std::conditional_t<std::is_same_v<K, std::string>, std::map<std::string, V, std::less<>>, std::map<K, V>>;

} // namespace detail

/// Composes a stored key from a prefix and its parts once, and hands out that same string ever after, so that the
/// counters that are updated with every event allocate nothing once each of their keys has been used.
template <class K1, class K2 = void, class K3 = void>
class KeyCache {
public:
    KeyCache(std::string prefix, std::string divider) : m_prefix(std::move(prefix)), m_divider(std::move(divider)) {}

    template <class P1, class P2, class P3>
    const std::string& GetKey(const P1& k1, const P2& k2, const P3& k3) {
        auto& second = Child(m_finalKeys, k1);
        auto& third = Child(second, k2);
        if (const auto found = third.find(k3); found != third.end()) {
            return found->second;
        }
        std::string key = m_prefix + detail::KeyPartText(k1) + m_divider + detail::KeyPartText(k2) + m_divider +
                          detail::KeyPartText(k3);
        return third.emplace(K3(k3), std::move(key)).first->second;
    }

private:
    template <class Map, class Part>
    static auto& Child(Map& map, const Part& part) {
        if (const auto found = map.find(part); found != map.end()) {
            return found->second;
        }
        return map[typename Map::key_type(part)];
    }

    detail::PartMap<K1, detail::PartMap<K2, detail::PartMap<K3, std::string>>> m_finalKeys;
    std::string m_prefix;
    std::string m_divider;
};

template <class K1, class K2>
class KeyCache<K1, K2, void> {
public:
    KeyCache(std::string prefix, std::string divider) : m_prefix(std::move(prefix)), m_divider(std::move(divider)) {}

    template <class P1, class P2>
    const std::string& GetKey(const P1& k1, const P2& k2) {
        auto found = m_finalKeys.find(k1);
        if (found == m_finalKeys.end()) {
            found = m_finalKeys.emplace(K1(k1), detail::PartMap<K2, std::string>()).first;
        }
        auto& inner = found->second;
        if (const auto key = inner.find(k2); key != inner.end()) {
            return key->second;
        }
        std::string key = m_prefix + detail::KeyPartText(k1) + m_divider + detail::KeyPartText(k2);
        return inner.emplace(K2(k2), std::move(key)).first->second;
    }

private:
    detail::PartMap<K1, detail::PartMap<K2, std::string>> m_finalKeys;
    std::string m_prefix;
    std::string m_divider;
};

template <class K1>
class KeyCache<K1, void, void> {
public:
    explicit KeyCache(std::string prefix) : m_prefix(std::move(prefix)) {}

    template <class P1>
    const std::string& GetKey(const P1& k1) {
        if (const auto found = m_finalKeys.find(k1); found != m_finalKeys.end()) {
            return found->second;
        }
        return m_finalKeys.emplace(K1(k1), m_prefix + detail::KeyPartText(k1)).first->second;
    }

private:
    detail::PartMap<K1, std::string> m_finalKeys;
    std::string m_prefix;
};

} // namespace vusk::game
