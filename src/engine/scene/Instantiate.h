#pragma once

#include "engine/scene/Component.h"

#include <concepts>

namespace vusk::engine {

/// The tree of content/templates/NAME.yaml. It is loaded once and never wakes. Throws ContentError.
Node& LoadTemplate(std::string_view name);

/// Copies a template or any other node, with its children and its components' described fields, under `parent` or to
/// the top of the active scene. References inside the original lead to their counterparts in the copy. The copy keeps
/// the name and the local transform, and wakes before this returns unless it or its parent is inactive.
Node& Instantiate(const Node& original, Node* parent = nullptr);

/// Copies the component's node, and returns the component's counterpart.
template <std::derived_from<Component> T>
T& Instantiate(const T& original, Node* parent = nullptr) {
    const auto& siblings = original.GetNode().Components();
    const auto index = std::find(siblings.begin(), siblings.end(), &original) - siblings.begin();
    return static_cast<T&>(*Instantiate(original.GetNode(), parent).Components().at(index));
}

} // namespace vusk::engine
