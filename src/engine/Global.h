#pragma once

namespace vusk::engine {

namespace detail {
template <class T>
inline T* s_global = nullptr;

void RememberGlobal(void (*destroy)());
} // namespace detail

/// The one T of this run of the game, default-constructed on first use.
///
/// This takes the place of mutable statics: every global is destroyed with the engine, latest first, so that a test
/// can start a fresh game in the same process. T's constructor must not ask for Global<T>().
template <class T>
T& Global() {
    if (!detail::s_global<T>) [[unlikely]] {
        detail::s_global<T> = new T();
        detail::RememberGlobal([] {
            delete detail::s_global<T>;
            detail::s_global<T> = nullptr;
        });
    }
    return *detail::s_global<T>;
}

/// The one T if something has asked for it already.
template <class T>
T* FindGlobal() {
    return detail::s_global<T>;
}

/// Called by the engine as it ends, and by tests that use globals without an engine.
void DestroyGlobals();

} // namespace vusk::engine
