#pragma once

#include "engine/content/Type.h"
#include "engine/math/Transform.h"
#include "engine/scene/Ref.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {

class Component;
class Scene;

/// Whether a search for components also looks at inactive nodes. The node where it starts always counts.
enum class Search { Active, All };

/// A named place in a scene's tree. It owns its children and its components.
class Node final : public Object {
public:
    static void Describe(Type<Node>& type);

    /// Makes an empty, active node under `parent`, or at the top of the active scene.
    static Node& Create(std::string name, Node* parent = nullptr);
    static Node& Create(std::string name, Scene& scene);

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    /// The names from the top of the scene down to this node, joined by "/".
    std::string Path() const;

    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }

    /// From 0 to 31. Cameras and raycasts choose what they see by a mask of layers.
    int Layer() const { return m_layer; }
    void SetLayer(int layer) { m_layer = layer; }

    /// True when this node and all above it are switched on. A template is never active.
    bool IsActive() const { return m_active; }
    bool IsActiveSelf() const { return m_activeSelf; }

    /// Components that wake or sleep hear of it before this returns, parents first.
    void SetActive(bool active);

    Scene& GetScene() const;
    Node* Parent() const { return m_parent; }

    /// Keeps the local position, rotation and scale. With no parent the node goes to the top of its scene.
    void SetParent(Node* parent);
    void SetParentKeepingPosition(Node* parent);
    void MoveToScene(Scene& scene);

    /// Copy the list before adding, moving or reordering children while walking it.
    const std::vector<Node*>& Children() const { return m_children; }
    int ChildCount() const { return static_cast<int>(m_children.size()); }
    Node& Child(int index) const { return *m_children.at(index); }

    /// Follows a path such as "Panel/Title", "../Icon" or ".".
    Node* Find(std::string_view path) const;

    /// Also true for the node itself.
    bool IsWithin(const Node& ancestor) const;

    int SiblingIndex() const;
    /// An index past the end makes it the last.
    void SetSiblingIndex(int index);
    void SetAsLastSibling() { SetSiblingIndex(INT32_MAX); }

    Vec3 LocalPosition() const { return m_position; }
    float LocalRotation() const { return m_rotation; } ///< Degrees, anticlockwise.
    Vec2 LocalScale() const { return m_scale; }
    void SetLocalPosition(Vec3 position);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vec2 scale);

    Vec3 Position() const { return World().origin; }
    void SetPosition(Vec3 position);

    /// From this node's space to the world's. Worked out again only after something above has moved.
    const Transform& World() const {
        if (m_moved) {
            UpdateWorld();
        }
        return m_world;
    }

    /// Changes whenever World() may have, so that what was made from it can be kept until then.
    std::uint32_t WorldVersion() const {
        World();
        return m_worldVersion;
    }

    /// On an active node the component has woken by the time this returns.
    template <class T>
    T& AddComponent() {
        return static_cast<T&>(AddComponent(TypeOf<T>()));
    }
    Component& AddComponent(const TypeInfo& type);

    const std::vector<Component*>& Components() const { return m_components; }

    // T is a class or an interface. Searches downwards go depth first, and all begin with this node.
    template <class T>
    T* GetComponent() const {
        return static_cast<T*>(FindFirst(Cast<T>, Reach::Self, Search::All));
    }
    template <class T>
    T* GetComponentInChildren(Search search = Search::Active) const {
        return static_cast<T*>(FindFirst(Cast<T>, Reach::Down, search));
    }
    template <class T>
    T* GetComponentInParent(Search search = Search::Active) const {
        return static_cast<T*>(FindFirst(Cast<T>, Reach::Up, search));
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        return FindAll<T>(Reach::Self, Search::All);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(Search search = Search::Active) const {
        return FindAll<T>(Reach::Down, search);
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(Search search = Search::Active) const {
        return FindAll<T>(Reach::Up, search);
    }

    /// Among this node's components that are active and enabled. `function` may add more. Defined in Component.h.
    template <class T>
    T* GetLiveComponent() const;
    template <class T, class Function>
    void ForEachLiveComponent(Function&& function) const;

    /// Calls the action of that name on every component here that has one, and tells whether any had.
    bool SendMessage(std::string_view action, std::string_view argument = {});

private:
    friend class Lifecycle;

    enum class Reach { Self, Down, Up };
    using Caster = void* (*)(Component*);

    Node() = default;

    template <class T>
    static void* Cast(Component* component) {
        return dynamic_cast<T*>(component);
    }

    template <class T>
    std::vector<T*> FindAll(Reach reach, Search search) const {
        std::vector<T*> all;
        for (void* found : FindAll(Cast<T>, reach, search)) {
            all.push_back(static_cast<T*>(found));
        }
        return all;
    }

    template <class Visitor>
    bool VisitComponents(Reach reach, Search search, Visitor&& isDone) const;
    void* FindFirst(Caster cast, Reach reach, Search search) const;
    std::vector<void*> FindAll(Caster cast, Reach reach, Search search) const;

    std::vector<Node*>& Siblings() const;
    void Attach(Node* parent, Scene& scene);
    void Detach();
    void NotifyChildrenChanged();
    void RefreshActive();
    void PropagateActive(std::vector<Component*>& affected);
    void MarkMoved();
    void UpdateWorld() const;

    Vec3 m_position;
    float m_rotation = 0;
    Vec2 m_scale{1, 1};
    mutable bool m_moved = true;
    bool m_activeSelf = true;
    bool m_active = false;
    int m_layer = 0;
    mutable std::uint32_t m_worldVersion = 0;
    mutable Transform m_world;
    Node* m_parent = nullptr;
    Scene* m_scene = nullptr; ///< Set only at the top of a tree.
    std::vector<Node*> m_children;
    std::vector<Component*> m_components;
    std::string m_name;
    std::string m_tag;
};

} // namespace vusk::engine
