/*
 * Keeps an event's listeners in a shared list that is not edited in place: adding or removing
 * copies it, changes the copy and swaps the pointer, so a Raise in progress finishes over the list
 * it holds.
 */
#include "base/Event.h"

#include <algorithm>

namespace vusk {

bool EventBase::HasListeners() const {
    return m_listeners &&
           std::ranges::any_of(*m_listeners, [](const Listener& listener) { return listener.owner.IsAlive(); });
}

void EventBase::AddListener(Listener listener) {
    auto listeners = m_listeners ? *m_listeners : std::vector<Listener>();
    // Adding also sweeps out listeners whose owners have died; until then they stay listed, and
    // HasListeners and Raise skip them.
    std::erase_if(listeners, [](const Listener& other) { return !other.owner.IsAlive(); });
    listeners.push_back(std::move(listener));
    m_listeners = std::make_shared<const std::vector<Listener>>(std::move(listeners));
}

void EventBase::RemoveListener(const Tracked& owner, MethodKey method) {
    if (!m_listeners) {
        return;
    }
    auto listeners = *m_listeners;
    const auto latest = std::find_if(listeners.rbegin(), listeners.rend(), [&](const Listener& listener) {
        return listener.owner == owner.Token() && listener.method == method;
    });
    if (latest != listeners.rend()) {
        // A reverse iterator's base() lies one past its element, so it steps on first: for the
        // last of three, base() is end(), and after next it is index 2.
        listeners.erase(std::next(latest).base());
        m_listeners = std::make_shared<const std::vector<Listener>>(std::move(listeners));
    }
}

void EventBase::RemoveAll(const Tracked* owner) {
    if (!m_listeners) {
        return;
    }
    auto listeners = *m_listeners;
    std::erase_if(listeners, [&](const Listener& listener) { return listener.owner == owner->Token(); });
    m_listeners = std::make_shared<const std::vector<Listener>>(std::move(listeners));
}

} // namespace vusk
