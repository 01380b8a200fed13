/*
 * Takes components from their first start through updates to destruction. Component::Refresh
 * enlists and withdraws them; Start moves newly live ones into the update lists, which tolerate
 * changes during a walk. Destruction is queued, and DestroyPending first retires components with
 * their callbacks, then takes the trees apart, and releases the memory last.
 */
#include "engine/scene/Lifecycle.h"

#include "engine/Global.h"
#include "engine/content/TypeInfo.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {

void Lifecycle::UpdateList::Add(Component& component) {
    if (component.*m_slot < 0) {
        component.*m_slot = static_cast<int>(m_components.size());
        m_components.push_back(&component);
    }
}

// The others keep their slots until the next Run. If B leaves A, B, C during a walk, slot 1
// becomes null and C is still reached at 2; CloseGaps later moves C to 1. Should B rejoin at once,
// it gets slot 3, past the count of this walk.
void Lifecycle::UpdateList::Remove(Component& component) {
    if (const int slot = std::exchange(component.*m_slot, -1); slot >= 0) {
        m_components[slot] = nullptr;
        m_hasGaps = true;
    }
}

void Lifecycle::UpdateList::Run(std::string_view name, void (Component::*callback)()) {
    CloseGaps();
    // Whatever joins during the walk waits for the next frame.
    for (std::size_t i = 0, count = m_components.size(); i < count; ++i) {
        if (Component* component = m_components[i]) {
            Call(*component, name, [&] { (component->*callback)(); });
        }
    }
}

void Lifecycle::UpdateList::CloseGaps() {
    if (std::exchange(m_hasGaps, false)) {
        std::erase(m_components, nullptr);
        for (std::size_t i = 0; i < m_components.size(); ++i) {
            // Slots must match the new positions, or a later Remove would clear another
            // component's entry.
            m_components[i]->*m_slot = static_cast<int>(i);
        }
    }
}

void Lifecycle::Enlist(Component& component) {
    if (component.m_started) {
        BeginUpdates(component);
    } else {
        m_starting.emplace_back(component);
    }
}

void Lifecycle::BeginUpdates(Component& component) {
    if (component.GetType().hasUpdate) {
        m_updates.Add(component);
    }
    if (component.GetType().hasLateUpdate) {
        m_lateUpdates.Add(component);
    }
}

void Lifecycle::Withdraw(Component& component) {
    m_updates.Remove(component);
    m_lateUpdates.Remove(component);
}

void Lifecycle::Start() {
    // By index, since starting one component may enable more.
    for (std::size_t i = 0; i < m_starting.size(); ++i) {
        Component* component = m_starting[i].Get();
        // A component enabled, disabled and enabled again before its start is queued twice;
        // m_started lets only the first entry count. One that is not live is dropped unstarted,
        // and enlists again when it is next enabled.
        if (component && component->m_live && !std::exchange(component->m_started, true)) {
            // Before OnStart, so that if OnStart disables the component, Withdraw finds it in the
            // lists and takes it out.
            BeginUpdates(*component);
            component->Notify("OnStart", &Component::OnStart);
        }
    }
    m_starting.clear();
}

void Lifecycle::QueueDestruction(Object& object) {
    m_doomed.emplace_back(object);
}

void Lifecycle::DestroyPending() {
    while (!m_doomed.empty()) {
        // Callbacks may doom more objects, or put new ones into a doomed tree. Nothing goes until all have had theirs.
        for (bool again = true; again;) {
            again = false;
            for (std::size_t i = 0; i < m_doomed.size(); ++i) {
                Object* object = m_doomed[i].Get();
                again |= object && Retire(*object);
            }
        }

        // Holds the freed objects until this round ends, so that pointers to them stay valid while
        // the rest is taken apart and the parents are told.
        std::vector<std::shared_ptr<Object>> remains;
        std::vector<Ref<Node>> bereaved;
        for (const Ref<Object>& object : std::exchange(m_doomed, {})) {
            if (const auto* node = dynamic_cast<Node*>(object.Get())) {
                // Noted before Free, whose Detach clears the parent.
                bereaved.emplace_back(node->Parent());
            }
            if (object) {
                Free(*object, remains);
            }
        }
        for (const Ref<Node>& parent : bereaved) {
            // The parent may have been doomed as well. Its listeners may doom further objects,
            // which the outer loop then takes up.
            if (parent) {
                parent->NotifyChildrenChanged();
            }
        }
    }
}

// Returns a list of its own, so callbacks may add or remove components while Retire walks it.
// Inactive nodes are included.
std::vector<Component*> Lifecycle::ComponentsOf(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        return {component};
    }
    if (const auto* node = dynamic_cast<Node*>(&object)) {
        return node->GetComponentsInChildren<Component>(Search::All);
    }
    std::vector<Component*> all;
    for (Node* root : dynamic_cast<Scene&>(object).Roots()) {
        std::ranges::copy(ComponentsOf(*root), std::back_inserter(all));
    }
    return all;
}

// Tells whether it retired anything new, and DestroyPending repeats until a whole pass answers no.
// If an OnDestroy adds a component to the doomed tree, the next pass retires that one, and a
// further pass confirms the end.
bool Lifecycle::Retire(Object& object) {
    bool any = false;
    for (Component* component : ComponentsOf(object)) {
        if (!std::exchange(component->m_retired, true)) {
            any = true;
            // With m_retired set, this counts as no longer live: OnDisable comes before OnDestroy,
            // and the routines stop.
            component->Refresh();
            component->Notify("OnDestroy", &Component::OnDestroy);
        }
    }
    return any;
}

// Children go before components, and both before their node. The loops end because each inner call
// removes its object from the very list being emptied.
void Lifecycle::Free(Object& object, std::vector<std::shared_ptr<Object>>& remains) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        // Already set when DestroyPending gets here, but not on the way through Abandon, which
        // skips Retire.
        component->m_retired = true;
        std::erase(component->GetNode().m_components, component);
    } else if (auto* node = dynamic_cast<Node*>(&object)) {
        while (!node->m_children.empty()) {
            Free(*node->m_children.back(), remains);
        }
        while (!node->m_components.empty()) {
            Free(*node->m_components.back(), remains);
        }
        node->Detach();
        node->m_active = false;
    } else {
        auto& scene = dynamic_cast<Scene&>(object);
        while (!scene.Roots().empty()) {
            Free(*scene.Roots().back(), remains);
        }
        Global<Scenes>().Forget(scene);
    }
    object.EndLife();
    // The object's own hold on itself passes to the caller's list, which decides when the memory
    // goes.
    remains.push_back(std::move(object.m_self));
}

void Lifecycle::DestroyEverything() {
    // One by one, so that the long-lived objects are there for all the others' last words.
    for (const Ref<Scene>& scene : Global<Scenes>().NewestFirst()) {
        if (scene) {
            scene->Destroy();
            DestroyPending();
        }
    }
}

void Lifecycle::Abandon() {
    std::vector<std::shared_ptr<Object>> remains;
    for (const Ref<Scene>& scene : Global<Scenes>().NewestFirst()) {
        Free(*scene, remains);
    }
}

void Lifecycle::Broadcast(std::string_view callback, const std::function<void(Component&)>& call) {
    for (Component* component : Scenes::FindComponents<Component>()) {
        // Tested just before each call, since an earlier one may have deactivated the node.
        // Disabled components are called too.
        if (component->m_created && component->GetNode().IsActive()) {
            Call(*component, callback, [&] { call(*component); });
        }
    }
}

void Lifecycle::LogFailure(const Component& component, std::string_view callback, const std::exception& exception) {
    LogException(exception,
                 component.GetType().name + "::" + std::string(callback) + " at " + component.GetNode().Path());
}

} // namespace vusk::engine
