#pragma once

#include "base/Event.h"
#include "engine/Global.h"
#include "engine/routine/Operation.h"
#include "engine/scene/Scene.h"

namespace vusk::engine {

enum class LoadMode {
    Single,  ///< Unloads every other scene and becomes the active one.
    Additive ///< Joins the scenes that are open.
};

/// How many frames a load spreads over.
enum class LoadPace {
    OneFrame, ///< Built and opened at the start of the next frame.
    /// Built a part at a time at the start of each frame from the next on, and opened at the start of the frame after
    /// the last part: the building of a large scene, and what the scene sets off as it wakes (its start, its first
    /// layout and its glyphs), then hold up no frame for long.
    Spread
};

/// A load that has been asked for.
class SceneLoad final : public Operation {
public:
    /// Empty until the load is done, and after one that failed.
    Ref<Scene> GetScene() const { return m_scene; }

private:
    friend class Scenes;

    Ref<Scene> m_scene;
};

/// The scenes that are open. A scene's name is that of its file, wherever that lies below content/scenes.
class Scenes {
public:
    /// Loads at the start of the next frame, or over the frames after it. A scene that is missing or broken is logged
    /// as an error, and its load ends in the frame that finds the fault.
    static std::shared_ptr<SceneLoad> Load(std::string name, LoadMode mode = LoadMode::Single,
                                           LoadPace pace = LoadPace::OneFrame);

    /// Whether a load has been asked for and has not ended.
    static bool IsLoading() { return Global<Scenes>().m_loadsUnderway > 0; }

    /// Unloads at the end of the frame. Find no longer sees the scene.
    static void Unload(Scene& scene) { scene.Destroy(); }

    /// The latest open scene of that name.
    static Scene* Find(std::string_view name);

    /// Where nodes without a parent are made. With no scene open, that is the persistent one.
    static Scene& Active();
    static void SetActive(Scene& scene);

    /// Takes the node from its parent and keeps it for the whole run.
    static void KeepAcrossLoads(Node& node) { node.MoveToScene(Persistent()); }
    static Scene& Persistent();
    static Scene& Dormant();

    /// The top nodes of the persistent scene, then those of the open scenes in the order of loading.
    static std::vector<Node*> Roots();

    /// The first active node of that name, anywhere.
    static Node* FindNode(std::string_view name);

    /// Every T on an active node, or on any. This walks all scenes, so keep what it finds.
    template <class T>
    static std::vector<T*> FindComponents(Search search = Search::Active) {
        std::vector<T*> all;
        for (const Node* root : Roots()) {
            if (search == Search::All || root->IsActive()) {
                const std::vector<T*> found = root->GetComponentsInChildren<T>(search);
                all.insert(all.end(), found.begin(), found.end());
            }
        }
        return all;
    }

    /// Calls an action on the node of that name at the start of the next frame. A missing receiver is an error.
    static void PostMessage(std::string nodeName, std::string action, std::string argument);

    /// Raised through Global<Scenes>() once everything in a new scene has been created.
    Event<Scene&> OnSceneLoaded;

private:
    friend class Lifecycle;

    /// A load underway: its tree, built a part at a time, and then its opening.
    struct Building;

    void Open(const std::string& name, LoadMode mode, Node& root, SceneLoad& load);
    void Forget(const Scene& scene);
    std::vector<Ref<Scene>> NewestFirst() const;

    std::vector<Scene*> m_open;
    int m_loadsUnderway = 0;
    Ref<Scene> m_active;
    Ref<Scene> m_persistent;
    Ref<Scene> m_dormant;
};

} // namespace vusk::engine
