#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Base of a manager S that calls a list of Ts in the order of registering. They must be Tracked, and are held weakly.
template <class S, class T>
class ObservableManager : public SingletonInstance<S> {
public:
    /// Registering twice has it called twice.
    void Register(T* observable) { m_observables.emplace_back(observable); }

    /// Undoes the first matching Register, if any.
    void Deregister(const T* observable) {
        const auto first = std::find(m_observables.begin(), m_observables.end(), observable);
        if (first != m_observables.end()) {
            m_observables.erase(first);
        }
    }

protected:
    /// Follows the list as it changes, so one that is registered meanwhile is called too.
    template <class Function>
    void ForEachObservable(Function&& function) {
        for (std::size_t i = 0; i < m_observables.size(); ++i) {
            if (T* observable = m_observables[i].Get()) {
                function(*observable);
            }
        }
    }

private:
    std::vector<engine::Ref<T>> m_observables;
};

} // namespace vusk::game
