#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Node.h"

namespace vusk::engine {

/// Gives a node a behaviour or a look. Made by Node::AddComponent, by loading or by copying, never by hand.
///
/// The constructor runs before the node and the described fields are set, so work begins in OnCreate. An exception
/// from any callback is logged and the frame goes on.
class Component : public Object {
public:
    static void Describe(Type<Component>& type);

    Node& GetNode() const { return *m_node; }
    const std::string& Name() const { return m_node->Name(); }
    const TypeInfo& GetType() const { return *m_type; }

    /// The address that GetType()'s fields and actions take.
    void* Address() { return dynamic_cast<void*>(this); }
    const void* Address() const { return dynamic_cast<const void*>(this); }

    /// A disabled component gets no updates, but its routines go on.
    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled);

    /// True from OnEnable to OnDisable.
    bool IsActiveAndEnabled() const { return m_live; }

    template <class T>
    T* GetComponent() const {
        return m_node->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInChildren(Search search = Search::Active) const {
        return m_node->GetComponentInChildren<T>(search);
    }
    template <class T>
    T* GetComponentInParent(Search search = Search::Active) const {
        return m_node->GetComponentInParent<T>(search);
    }

    /// Runs `routine` up to its first wait. It ends with this component, or when the node is deactivated.
    /// On an inactive node this is an error, and nothing runs.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // The callbacks are public only so that the engine can see which of them a class overrides. Do not call them.

    /// Once, inside the call that first makes the node active, even if this component is disabled.
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    /// Once, before the first OnUpdate. All that was loaded or copied with this has been created by then.
    virtual void OnStart() {}
    virtual void OnUpdate() {}
    /// After routines and animators, before layout and drawing.
    virtual void OnLateUpdate() {}
    virtual void OnDisable() {}
    /// Only after OnCreate. Whatever is destroyed together with this is still there.
    virtual void OnDestroy() {}

    /// The node, or one above it, has another parent. Only after OnCreate, as the next one.
    virtual void OnParentChanged() {}
    /// A child has come, gone or changed its place.
    virtual void OnChildrenChanged() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*isPaused*/) {}
    virtual void OnApplicationQuit() {}

    /// Throws if the loaded fields break a rule that the code relies on. The content check calls this, without waking
    /// anything, for each scene and template, and adds the file and line.
    virtual void CheckContent() const {}

private:
    friend class Lifecycle;
    friend class Node;

    void Refresh();
    void Notify(std::string_view name, void (Component::*callback)());

    Pin<Node> m_node;
    const TypeInfo* m_type = nullptr;
    std::vector<RoutineHandle> m_routines;
    int m_updateSlot = -1;
    int m_lateUpdateSlot = -1;
    bool m_enabled = true;
    bool m_created = false;
    bool m_live = false;
    bool m_started = false;
    bool m_retired = false;
};

template <class T>
T* Node::GetLiveComponent() const {
    for (Component* component : m_components) {
        if (T* found = component->IsActiveAndEnabled() ? dynamic_cast<T*>(component) : nullptr) {
            return found;
        }
    }
    return nullptr;
}

template <class T, class Function>
void Node::ForEachLiveComponent(Function&& function) const {
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        if (T* found = m_components[i]->IsActiveAndEnabled() ? dynamic_cast<T*>(m_components[i]) : nullptr) {
            function(*found);
        }
    }
}

} // namespace vusk::engine
