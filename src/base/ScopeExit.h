#pragma once

#include <utility>

namespace vusk {

/// Runs an action when its scope ends, however that happens: `ScopeExit done([this] { m_busy = false; });`
/// The action must not throw.
template <class Action>
class [[nodiscard]] ScopeExit {
public:
    explicit ScopeExit(Action action) : m_action(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() {
        if (m_armed) {
            m_action();
        }
    }

    /// Calls the action off.
    void Dismiss() { m_armed = false; }

private:
    Action m_action;
    bool m_armed = true;
};

} // namespace vusk
