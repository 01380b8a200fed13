#pragma once

#include "engine/scene/Component.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game::ComponentExtensions {

/// The node's own T, added if it has none.
template <class T>
T& RequireComponent(engine::Node& node) {
    T* existing = node.GetComponent<T>();
    return existing ? *existing : node.AddComponent<T>();
}

/// The first T on the node or on an active node below it.
template <class T>
engine::Ref<T> GetReference(const engine::Node& node, bool showError = true) {
    T* found = node.GetComponentInChildren<T>();
    if (!found && showError) {
        Vorlan::ZVKLog::Error("Could not find a {0} on {1}", engine::ShortTypeName(typeid(T)), node.Name());
    }
    return found;
}

/// As above, but searches only while `cache` is empty or stale, and fills it.
template <class T>
engine::Ref<T> GetReference(const engine::Node& node, engine::Ref<T>& cache, bool showError = true) {
    if (!cache) {
        cache = GetReference<T>(node, showError);
    }
    return cache;
}

} // namespace vusk::game::ComponentExtensions
