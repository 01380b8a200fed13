#pragma once

#include "engine/scene/Node.h"

namespace vusk::engine {

/// A named set of trees that are loaded and unloaded together. A Ref<Scene> tests false once it has been unloaded.
class Scene final : public Object {
public:
    const std::string& Name() const { return m_name; }

    /// The root of the scene's file comes first, then whatever was put here without a parent.
    const std::vector<Node*>& Roots() const { return m_roots; }

    /// Nothing in a dormant scene wakes. Templates lie in one, and so do trees that are still being built.
    bool IsDormant() const { return m_dormant; }

private:
    friend class Node;
    friend class Scenes;

    static Scene& Create(std::string name, bool dormant) {
        Scene& scene = Adopt(std::unique_ptr<Scene>(new Scene));
        scene.m_name = std::move(name);
        scene.m_dormant = dormant;
        return scene;
    }

    Scene() = default;

    std::string m_name;
    std::vector<Node*> m_roots;
    bool m_dormant = false;
};

} // namespace vusk::engine
