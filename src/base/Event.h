#pragma once

#include "base/Tracked.h"

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace vusk {

/// The part of Event that does not depend on its arguments.
class EventBase {
public:
    bool HasListeners() const;

    /// Removes everything that `owner` added, lambdas included.
    void RemoveAll(const Tracked* owner);
    void Clear() { m_listeners.reset(); }

protected:
    /// The bits of a pointer to a method. All zero for a lambda.
    using MethodKey = std::array<std::uintptr_t, 2>;

    struct Listener {
        LifeToken owner;
        MethodKey method;
        std::shared_ptr<const void> callable;
    };

    void AddListener(Listener listener);
    void RemoveListener(const Tracked& owner, MethodKey method);

    /// Replaced on every change, so that a delivery can keep the list it began with.
    std::shared_ptr<const std::vector<Listener>> m_listeners;
};

/// Tells listeners that something happened, in the order in which they were added.
///
/// A delivery reaches those who were listening when it began, except owners that have gone since. Listeners may add,
/// remove, raise the event again or destroy it. An exception from a listener ends the delivery and reaches the raiser.
template <class... Args>
class Event : public EventBase {
public:
    using Callback = std::function<void(Args...)>;

    /// Adding the same method twice has it called twice.
    template <class Owner, class Method>
        requires std::is_member_function_pointer_v<Method>
    void Add(Owner* owner, Method method) {
        Store(*owner, std::bit_cast<MethodKey>(method),
              [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); });
    }

    /// Calls `callback` for as long as `owner` lives, or until RemoveAll(owner).
    void Add(const Tracked* owner, Callback callback) { Store(*owner, {}, std::move(callback)); }

    /// Undoes the latest matching Add. Does nothing when there is none.
    template <class Method>
        requires std::is_member_function_pointer_v<Method>
    void Remove(const Tracked* owner, Method method) {
        RemoveListener(*owner, std::bit_cast<MethodKey>(method));
    }

    void Raise(Args... args) const {
        if (const auto listeners = m_listeners) {
            for (const Listener& listener : *listeners) {
                if (listener.owner.IsAlive()) {
                    (*static_cast<const Callback*>(listener.callable.get()))(args...);
                }
            }
        }
    }

private:
    void Store(const Tracked& owner, MethodKey method, Callback callback) {
        AddListener({owner.Token(), method, std::make_shared<const Callback>(std::move(callback))});
    }
};

} // namespace vusk
