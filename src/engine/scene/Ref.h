#pragma once

#include "engine/scene/Object.h"

#include <concepts>
#include <cstddef>
#include <stdexcept>

namespace vusk::engine {

/// Thrown when an empty or stale Ref is used.
class MissingReference : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

namespace detail {
[[noreturn]] void ThrowMissingReference(bool wasSet, const char* function);

/// The `Base` part of an object that may be known only by one of its interfaces.
template <class Base, class T>
const Base& SideCast(const T& object) {
    if constexpr (std::derived_from<T, Base>) {
        return object;
    } else {
        return dynamic_cast<const Base&>(object);
    }
}
} // namespace detail

/// A weak reference to a node, a component or anything else that is Tracked, by its class or by an interface.
///
/// It tests false once the object is destroyed, and using it then throws MissingReference. T may be incomplete where
/// a Ref is only declared or passed on.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : m_object(object), m_token(object ? detail::SideCast<Tracked>(*object).Token() : LifeToken()) {}
    Ref(T& object) : Ref(&object) {}

    template <class Derived>
        requires(!std::same_as<Derived, T>) && std::convertible_to<Derived*, T*>
    Ref(const Ref<Derived>& other) : Ref(other.Get()) {}

    /// Null when empty or stale.
    T* Get() const { return m_token.IsAlive() ? m_object : nullptr; }
    explicit operator bool() const { return m_token.IsAlive(); }

    T* operator->() const {
        if (!m_token.IsAlive()) [[unlikely]] {
            detail::ThrowMissingReference(m_object != nullptr, __PRETTY_FUNCTION__);
        }
        return m_object;
    }
    T& operator*() const { return *operator->(); }

    /// A stale reference equals an empty one.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    bool operator==(std::nullptr_t) const { return !Get(); }

private:
    T* m_object = nullptr;
    LifeToken m_token;
};

/// Keeps an object's fields readable after it has been destroyed, such as the answer of a popup that has closed.
/// It does not keep the object from being destroyed.
template <class T>
class Pin {
public:
    Pin() = default;
    Pin(T* object) {
        if (object) {
            m_object = std::shared_ptr<T>(detail::SideCast<Object>(*object).m_self, object);
        }
    }
    Pin(const Ref<T>& object) : Pin(object.Get()) {}

    T* Get() const { return m_object.get(); }

    /// True when something is pinned, destroyed or not.
    explicit operator bool() const { return m_object != nullptr; }

    T* operator->() const {
        if (!m_object) {
            detail::ThrowMissingReference(false, __PRETTY_FUNCTION__);
        }
        return m_object.get();
    }
    T& operator*() const { return *operator->(); }

private:
    std::shared_ptr<T> m_object;
};

} // namespace vusk::engine
