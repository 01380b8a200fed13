#pragma once

#include "engine/scene/Instantiate.h"

namespace vusk::game {

/// A row's reference to a template, which is loaded only when it is first needed. Written as the template's name.
struct ResourcesObject {
    std::string ResourcePath;

    bool IsValid() const { return !ResourcePath.empty(); }

    /// The template's root, or its T. Null when there is no such template.
    engine::Node* Load() const;
    template <class T>
    T* LoadAs() const {
        const engine::Node* root = Load();
        return root ? root->GetComponent<T>() : nullptr;
    }
};

namespace GameResourcesObject {

/// A copy of the template, or null when there is none.
engine::Node* Instantiate(const ResourcesObject& resourcesObject, engine::Node* parent = nullptr);

} // namespace GameResourcesObject

} // namespace vusk::game

/// Refuses a name that no template has.
template <>
struct vusk::engine::Codec<vusk::game::ResourcesObject> {
    static void Read(game::ResourcesObject& value, const ContentValue& written, const ReadContext&);
};
