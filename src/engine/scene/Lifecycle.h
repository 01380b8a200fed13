#pragma once

#include "engine/Diagnostics.h"
#include "engine/scene/Component.h"

#include <functional>
#include <vector>

namespace vusk::engine {

/// Starts, updates and destroys components on the engine's behalf. Updates come in the order of enabling.
class Lifecycle {
public:
    void Enlist(Component& component);
    void Withdraw(Component& component);
    void QueueDestruction(Object& object);

    void Start();
    void Update() { m_updates.Run("OnUpdate", &Component::OnUpdate); }
    void LateUpdate() { m_lateUpdates.Run("OnLateUpdate", &Component::OnLateUpdate); }
    void DestroyPending();

    /// Destroys every scene, with callbacks.
    void DestroyEverything();

    /// Frees every scene, without callbacks.
    void Abandon();

    /// Calls every component that has been created on an active node.
    static void Broadcast(std::string_view callback, const std::function<void(Component&)>& call);

    /// Runs a component's code, and logs an exception with the component's place.
    template <class Function>
    static void Call(const Component& component, std::string_view callback, Function&& function) {
        try {
            function();
        } catch (const std::exception& exception) {
            LogFailure(component, callback, exception);
        }
    }

private:
    /// A list that may change while it is walked: each member knows its slot, and leaves a gap behind.
    class UpdateList {
    public:
        explicit UpdateList(int Component::* slot) : m_slot(slot) {}

        void Add(Component& component);
        void Remove(Component& component);
        void Run(std::string_view name, void (Component::*callback)());

    private:
        void CloseGaps();

        int Component::* m_slot;
        std::vector<Component*> m_components;
        bool m_hasGaps = false;
    };

    static void LogFailure(const Component& component, std::string_view callback, const std::exception& exception);
    static std::vector<Component*> ComponentsOf(Object& object);
    static bool Retire(Object& object);
    static void Free(Object& object, std::vector<std::shared_ptr<Object>>& remains);

    void BeginUpdates(Component& component);

    std::vector<Ref<Component>> m_starting;
    std::vector<Ref<Object>> m_doomed;
    UpdateList m_updates{&Component::m_updateSlot};
    UpdateList m_lateUpdates{&Component::m_lateUpdateSlot};
};

} // namespace vusk::engine
