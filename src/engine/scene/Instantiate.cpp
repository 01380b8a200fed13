/*
 * Builds node trees from templates and copies existing trees. A copy grows in the dormant scene,
 * has its references remapped, and only then moves to its destination, where it can wake with its
 * fields complete.
 */
#include "engine/scene/Instantiate.h"

#include "engine/Global.h"
#include "engine/content/TreeBuilder.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {
namespace {

struct Templates {
    std::map<std::string, Ref<Node>, std::less<>> byName;
};

void CopyInto(Node& copy, const Node& original, CopyMap& map) {
    map.Add(original, copy);
    TypeOf<Node>().Assign(&copy, &original);
    for (const Component* component : original.Components()) {
        // Components are added in the original's order, on which the Instantiate overload for
        // components relies when it finds the counterpart by index.
        Component& twin = copy.AddComponent(component->GetType());
        map.Add(*component, twin);
        twin.GetType().Assign(twin.Address(), component->Address());
    }
    for (const Node* child : original.Children()) {
        CopyInto(Node::Create(child->Name(), &copy), *child, map);
    }
}

} // namespace

Node& LoadTemplate(std::string_view name) {
    auto& byName = Global<Templates>().byName;
    if (const auto known = byName.find(name);
        known != byName.end() && known->second && !known->second->IsDestroyPending()) {
        return *known->second;
    }
    // Known before its fields are read, since templates may refer to each other.
    return TreeBuilder("templates/" + std::string(name)).Build([&](Node& root) { byName[std::string(name)] = root; });
}

Node& Instantiate(const Node& original, Node* parent) {
    Node& copy = Node::Create(original.Name(), Scenes::Dormant());
    CopyMap map;
    CopyInto(copy, original, map);
    // A second pass, since a reference may lead to a node or component that is copied later than
    // the one holding it. The map is complete only now.
    for (Component* component : copy.GetComponentsInChildren<Component>(Search::All)) {
        component->GetType().Remap(component->Address(), map);
    }

    if (parent) {
        copy.SetParent(parent);
    } else {
        copy.MoveToScene(Scenes::Active());
    }
    return copy;
}

} // namespace vusk::engine
