/*
 * Keeps the tree of nodes, with each node's activity, transform and components. A node hangs
 * either under a parent or among a scene's roots, and Attach and Detach keep both sides of that
 * link in step. Changes of activity spread downwards as flags first and callbacks second, while
 * changes of position only leave marks, and UpdateWorld computes the matrix. Component searches
 * share one visitor.
 */
#include "engine/scene/Node.h"

#include "engine/scene/Component.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scenes.h"

namespace vusk::engine {

void Node::Describe(Type<Node>& type) {
    type.Field("active", &Node::m_activeSelf, &Node::RefreshActive)
        .Field("position", &Node::m_position, &Node::MarkMoved)
        .Field("rotation", &Node::m_rotation, &Node::MarkMoved)
        .Field("scale", &Node::m_scale, &Node::MarkMoved)
        .Field("layer", &Node::m_layer)
        .Field("tag", &Node::m_tag);
}

Node& Node::Create(std::string name, Node* parent) {
    Node& node = Adopt(std::unique_ptr<Node>(new Node));
    node.m_name = std::move(name);
    node.Attach(parent, parent ? parent->GetScene() : Scenes::Active());
    return node;
}

Node& Node::Create(std::string name, Scene& scene) {
    Node& node = Adopt(std::unique_ptr<Node>(new Node));
    node.m_name = std::move(name);
    node.Attach(nullptr, scene);
    return node;
}

std::string Node::Path() const {
    return m_parent ? m_parent->Path() + "/" + m_name : m_name;
}

void Node::SetActive(bool active) {
    if (std::exchange(m_activeSelf, active) != active) {
        RefreshActive();
    }
}

void Node::RefreshActive() {
    // Every flag is set before the first callback, which may well switch more nodes.
    std::vector<Component*> affected;
    PropagateActive(affected);
    for (Component* component : affected) {
        component->Refresh();
    }
}

void Node::PropagateActive(std::vector<Component*>& affected) {
    // A root takes its scene's state, so nothing in a dormant scene is active. A detached node has
    // neither parent nor scene and counts as inactive.
    const bool aboveIsActive = m_parent ? m_parent->m_active : m_scene && !m_scene->IsDormant();
    const bool active = m_activeSelf && aboveIsActive;
    // The nodes below depend on this one only through m_active, so if that stays the same the
    // whole branch can be skipped.
    if (std::exchange(m_active, active) == active) {
        return;
    }
    affected.insert(affected.end(), m_components.begin(), m_components.end());
    for (Node* child : m_children) {
        child->PropagateActive(affected);
    }
}

Scene& Node::GetScene() const {
    if (m_parent) {
        return m_parent->GetScene();
    }
    if (!m_scene) {
        throw MissingReference("The node " + m_name + " has been destroyed");
    }
    return *m_scene;
}

void Node::SetParent(Node* parent) {
    if (parent == m_parent) {
        return;
    }
    // IsWithin counts the node itself, so this also refuses a node as its own parent. A loop would
    // leave Path and GetScene climbing without end.
    if (parent && parent->IsWithin(*this)) {
        throw std::invalid_argument(Path() + " cannot be put inside itself");
    }
    Attach(parent, parent ? parent->GetScene() : GetScene());
}

void Node::SetParentKeepingPosition(Node* parent) {
    // Read before the move, as the same local position means another place under the new parent.
    const Vec3 position = Position();
    SetParent(parent);
    SetPosition(position);
}

void Node::MoveToScene(Scene& scene) {
    // m_scene is set only on roots. A child already in this scene therefore passes the test and
    // becomes a root of it.
    if (m_scene != &scene) {
        Attach(nullptr, scene);
    }
}

std::vector<Node*>& Node::Siblings() const {
    return m_parent ? m_parent->m_children : GetScene().m_roots;
}

void Node::Detach() {
    // Siblings throws for a node with neither parent nor scene, which is the state of a new node
    // on its first Attach.
    if (m_parent || m_scene) {
        std::erase(Siblings(), this);
    }
    m_parent = nullptr;
    m_scene = nullptr;
}

void Node::Attach(Node* parent, Scene& scene) {
    if (IsDestroyed()) {
        throw MissingReference("The node " + m_name + " has been destroyed");
    }
    Node* const oldParent = m_parent;
    Detach();
    m_parent = parent;
    // Only roots store the scene; others find it through their parents, so moving a branch need
    // not touch the nodes below.
    m_scene = parent ? nullptr : &scene;
    Siblings().push_back(this);
    MarkMoved();

    // Before RefreshActive, so components that this move wakes for the first time are not yet
    // created and hear only OnCreate, while those it puts to sleep hear of the new parent before
    // OnDisable.
    for (Component* component : GetComponentsInChildren<Component>(Search::All)) {
        component->Notify("OnParentChanged", &Component::OnParentChanged);
    }
    RefreshActive();
    for (Node* changed : {oldParent, parent}) {
        if (changed) {
            changed->NotifyChildrenChanged();
        }
    }
}

void Node::NotifyChildrenChanged() {
    // By index, since a listener may add a component.
    for (std::size_t i = 0; i < m_components.size(); ++i) {
        m_components[i]->Notify("OnChildrenChanged", &Component::OnChildrenChanged);
    }
}

// Takes one step and hands the rest to the node it reached. "../Menu/Item" goes to the parent,
// then to its child Menu, then to Item. An empty step stays put, so "" gives this node and a
// leading slash changes nothing. A missing step gives null, as does ".." on a root.
Node* Node::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    Node* next = nullptr;
    if (step.empty() || step == ".") {
        next = const_cast<Node*>(this);
    } else if (step == "..") {
        next = m_parent;
    } else if (const auto child = std::ranges::find(m_children, step, &Node::m_name); child != m_children.end()) {
        next = *child;
    }
    return next && slash != std::string_view::npos ? next->Find(path.substr(slash + 1)) : next;
}

bool Node::IsWithin(const Node& ancestor) const {
    return this == &ancestor || (m_parent && m_parent->IsWithin(ancestor));
}

int Node::SiblingIndex() const {
    return static_cast<int>(std::ranges::find(Siblings(), this) - Siblings().begin());
}

void Node::SetSiblingIndex(int index) {
    std::vector<Node*>& siblings = Siblings();
    // The index is the place after the move. In A, B, C, D, moving A to 2 leaves B, C, D and then
    // gives B, C, A, D. Out of range, -1 becomes 0 and 9 becomes 3.
    index = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
    if (siblings[index] == this) {
        return;
    }
    std::erase(siblings, this);
    siblings.insert(siblings.begin() + index, this);
    if (m_parent) {
        m_parent->NotifyChildrenChanged();
    }
}

void Node::SetLocalPosition(Vec3 position) {
    if (std::exchange(m_position, position) != position) {
        MarkMoved();
    }
}

void Node::SetLocalRotation(float degrees) {
    if (std::exchange(m_rotation, degrees) != degrees) {
        MarkMoved();
    }
}

void Node::SetLocalScale(Vec2 scale) {
    if (std::exchange(m_scale, scale) != scale) {
        MarkMoved();
    }
}

void Node::SetPosition(Vec3 position) {
    // A world position is brought into the parent's space, since m_position is relative to the
    // parent. A root has no parent, so there the two are the same.
    SetLocalPosition(m_parent ? m_parent->World().Inverse().Point(position) : position);
}

void Node::MarkMoved() {
    // All that lies below a marked node is marked too.
    if (!std::exchange(m_moved, true)) {
        for (Node* child : m_children) {
            child->MarkMoved();
        }
    }
}

void Node::UpdateWorld() const {
    const Transform local = Transform::From(m_position, m_rotation, m_scale);
    m_world = m_parent ? m_parent->World() * local : local;
    m_moved = false;
    // Goes up with each computation, even if the matrix comes out the same.
    ++m_worldVersion;
}

Component& Node::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        throw std::invalid_argument(type.name + " is not a component that can be made");
    }
    if (IsDestroyed()) {
        throw MissingReference("The node " + m_name + " has been destroyed");
    }
    Component& component = Adopt(std::unique_ptr<Component>(type.create()));
    component.m_node = this;
    component.m_type = &type;
    m_components.push_back(&component);
    // Needs m_node and m_type, hence last. On an active node OnCreate runs in here, before the
    // caller can set any field; Instantiate avoids that by building in the dormant scene.
    component.Refresh();
    return component;
}

// Visits this node first, whatever its own activity, then the branch below or the chain above. The
// visitor ends the search by returning true: FindFirst does so at its first match, FindAll never.
template <class Visitor>
bool Node::VisitComponents(Reach reach, Search search, Visitor&& isDone) const {
    // By reference, so that the algorithm does not copy the visitor and whatever state it holds.
    if (std::ranges::any_of(m_components, std::ref(isDone))) {
        return true;
    }
    if (reach == Reach::Down) {
        return std::ranges::any_of(m_children, [&](const Node* child) {
            // Looks at each child's own switch, not at m_active, so a search for active components
            // also works inside a dormant template. The way up tests m_active instead.
            return (search == Search::All || child->m_activeSelf) && child->VisitComponents(reach, search, isDone);
        });
    }
    for (const Node* above = reach == Reach::Up ? m_parent : nullptr; above; above = above->m_parent) {
        if ((search == Search::All || above->m_active) && above->VisitComponents(Reach::Self, search, isDone)) {
            return true;
        }
    }
    return false;
}

void* Node::FindFirst(Caster cast, Reach reach, Search search) const {
    void* found = nullptr;
    VisitComponents(reach, search, [&](Component* component) { return (found = cast(component)) != nullptr; });
    return found;
}

std::vector<void*> Node::FindAll(Caster cast, Reach reach, Search search) const {
    std::vector<void*> all;
    VisitComponents(reach, search, [&](Component* component) {
        if (void* found = cast(component)) {
            all.push_back(found);
        }
        return false;
    });
    return all;
}

bool Node::SendMessage(std::string_view action, std::string_view argument) {
    bool handled = false;
    // Walks a copy, since an action may add components to this node. Each component that has the
    // action gets the message, and one that throws is logged, does not keep it from the others and
    // still counts as handled.
    for (Component* component : std::vector(m_components)) {
        if (const ActionInfo* info = component->GetType().FindAction(action)) {
            handled = true;
            Lifecycle::Call(*component, action, [&] { info->Invoke(component->Address(), argument); });
        }
    }
    return handled;
}

} // namespace vusk::engine
