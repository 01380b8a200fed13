#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scenes.h"

namespace vusk::Vorlan {

namespace detail {

template <class T>
struct SingletonSlot {
    engine::Ref<T> instance;
};

template <class T>
engine::Ref<T>& HeldInstance() {
    return engine::Global<SingletonSlot<T>>().instance;
}

void ReportMultipleInstances(const std::type_info& type, const std::vector<engine::Component*>& instances);

/// Holds the one T of the open scenes. Tells whether there was any, since several are an error and none is held then.
template <class T>
bool FindInstance() {
    const std::vector<T*> found = engine::Scenes::FindComponents<T>();
    if (found.size() == 1) {
        HeldInstance<T>() = found.front();
    } else if (found.size() > 1) {
        ReportMultipleInstances(typeid(T), {found.begin(), found.end()});
    }
    return !found.empty();
}

template <class T>
void CreateInstance() {
    // Held before it wakes, so that OnCreate can ask for the instance.
    engine::Node& node = engine::Node::Create(engine::TypeOf<T>().name, engine::Scenes::Dormant());
    HeldInstance<T>() = node.AddComponent<T>();
    engine::Scenes::KeepAcrossLoads(node);
}

} // namespace detail

/// Base of a component of which there is one: the one in the open scenes, or else a new one that lasts for the run.
template <class T>
class Singleton : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        if (!Exists() && !detail::FindInstance<T>()) {
            detail::CreateInstance<T>();
        }
        return detail::HeldInstance<T>();
    }

    /// Neither searches nor creates.
    static bool Exists() { return static_cast<bool>(detail::HeldInstance<T>()); }
};

/// Base of a component that makes its own single instance on first use, whatever the scenes hold.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    static engine::Ref<T> Instance() {
        if (!detail::HeldInstance<T>()) {
            detail::CreateInstance<T>();
        }
        return detail::HeldInstance<T>();
    }
};

} // namespace vusk::Vorlan
