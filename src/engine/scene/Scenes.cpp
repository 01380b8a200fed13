/*
 * Loads scenes in steps posted to the engine and answers which scenes are open. Load wraps the
 * request in a shared Building, whose BuildPart posts itself again until the tree is complete.
 * OpenScene then passes the root to Scenes::Open, and End counts the load out, also after a logged
 * failure. The list of open scenes, the count of loads and the references to special scenes are
 * shared through Global<Scenes>(). The persistent and dormant scenes are made on demand and stay
 * out of the open list, so a Single load does not unload them.
 */
#include "engine/scene/Scenes.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/WorkTimes.h"
#include "engine/content/Content.h"
#include "engine/content/TreeBuilder.h"
#include "engine/scene/Lifecycle.h"

#include <limits>
#include <optional>

namespace vusk::engine {
namespace {

/// How much of a scene that is built over several frames each frame builds: for the largest pages, some 2 ms, a quarter
/// of the time that a frame of an opening may take.
constexpr int STEPS_PER_FRAME = 8000;

// Depth first, with a node tested before its children. An inactive node is skipped with its whole
// subtree, since nothing below it can be active.
Node* FindActiveNode(const std::vector<Node*>& nodes, std::string_view name) {
    for (Node* node : nodes) {
        if (!node->IsActive()) {
            continue;
        }
        if (Node* found = node->Name() == name ? node : FindActiveNode(node->Children(), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Each posted step captures a shared pointer to this, which keeps it alive between frames. When no
// further step is posted, it goes away together with its builder.
struct Scenes::Building : std::enable_shared_from_this<Building> {
    Building(std::string name, LoadMode mode, LoadPace pace, std::shared_ptr<SceneLoad> load)
        : name(std::move(name)), mode(mode), pace(pace), load(std::move(load)) {}

    void BuildPart();
    void OpenScene();
    void End();

    std::string name;
    LoadMode mode;
    LoadPace pace;
    std::shared_ptr<SceneLoad> load;
    std::optional<TreeBuilder> builder;
};

std::shared_ptr<SceneLoad> Scenes::Load(std::string name, LoadMode mode, LoadPace pace) {
    auto load = std::make_shared<SceneLoad>();
    // Counted before the first part runs, so IsLoading is true as soon as Load returns.
    ++Global<Scenes>().m_loadsUnderway;
    auto building = std::make_shared<Building>(std::move(name), mode, pace, std::move(load));
    Engine::Current().Post([building] { building->BuildPart(); });
    // The local pointer was moved into the building, so the result has to be read from there.
    return building->load;
}

void Scenes::Building::BuildPart() {
    // Built first, so that a broken file leaves the open scenes alone.
    bool built = false;
    try {
        const WorkTimes::Span timed(Global<WorkTimes>().buildingScenes);
        // Made in the first part, inside the try, so that a failure to open the file is logged
        // like any other. Later parts carry on with the same builder.
        if (!builder) {
            builder.emplace(Content::ScenePath(name));
        }
        // OneFrame passes the largest int as its budget. Should Continue still return false, the
        // rest is posted at either pace.
        built = builder->Continue(pace == LoadPace::Spread ? STEPS_PER_FRAME : std::numeric_limits<int>::max());
    } catch (const std::exception& exception) {
        LogError("Cannot load the scene " + name + ": " + exception.what());
        End();
        return;
    }
    if (!built) {
        Engine::Current().Post([self = shared_from_this()] { self->BuildPart(); });
    } else if (pace == LoadPace::Spread) {
        Engine::Current().Post([self = shared_from_this()] { self->OpenScene(); });
    } else {
        OpenScene();
    }
}

void Scenes::Building::OpenScene() {
    try {
        Node* root = builder->Root();
        // A Spread load opens in a later step than its last part, and other code may have
        // destroyed the root in between.
        if (!root || root->IsDestroyPending()) {
            throw std::runtime_error("it was destroyed before it could be opened");
        }
        Global<Scenes>().Open(name, mode, *root, *load);
    } catch (const std::exception& exception) {
        LogError("Cannot load the scene " + name + ": " + exception.what());
    }
    End();
}

void Scenes::Building::End() {
    // Lowered before Complete, so that whatever Complete sets off no longer finds this load
    // counted in IsLoading.
    --Global<Scenes>().m_loadsUnderway;
    load->Complete();
}

void Scenes::Open(const std::string& name, LoadMode mode, Node& root, SceneLoad& load) {
    const WorkTimes::Span timed(Global<WorkTimes>().buildingScenes);
    if (mode == LoadMode::Single) {
        for (Scene* scene : m_open) {
            scene->Destroy();
        }
        // The loop above only asks for destruction. Carrying it out here, after the loop, lets
        // Forget erase from m_open without upsetting the iteration, and clears the old scenes
        // before the new nodes move in.
        Global<Lifecycle>().DestroyPending();
    }

    Scene& scene = Scene::Create(name, false);
    // The scene is listed, and known to the load, before its nodes move in, so code that runs as
    // they wake can already find it. m_active is left as it was: if it referred to a scene just
    // destroyed, Active falls back to the oldest open one.
    m_open.push_back(&scene);
    load.m_scene = scene;
    root.MoveToScene(scene);
    OnSceneLoaded.Raise(scene);
}

Scene* Scenes::Find(std::string_view name) {
    const auto& open = Global<Scenes>().m_open;
    // Searched from the back: with "A", "B", "A" open, "A" gives the third, or the first if the
    // third is about to be destroyed.
    const auto found = std::find_if(open.rbegin(), open.rend(), [&](const Scene* scene) {
        return scene->Name() == name && !scene->IsDestroyPending();
    });
    return found != open.rend() ? *found : nullptr;
}

Scene& Scenes::Active() {
    const Scenes& self = Global<Scenes>();
    if (self.m_active && !self.m_active->IsDestroyPending()) {
        return *self.m_active;
    }
    // The projection finds the first scene whose IsDestroyPending is false, in the order of
    // loading.
    const auto oldest = std::ranges::find(self.m_open, false, &Scene::IsDestroyPending);
    return oldest != self.m_open.end() ? **oldest : Persistent();
}

void Scenes::SetActive(Scene& scene) {
    Global<Scenes>().m_active = scene;
}

Scene& Scenes::Persistent() {
    Ref<Scene>& scene = Global<Scenes>().m_persistent;
    // The reference tests false before first use and after destruction, and either way a new scene
    // is made.
    if (!scene) {
        scene = Scene::Create("Persistent", false);
    }
    return *scene;
}

Scene& Scenes::Dormant() {
    Ref<Scene>& scene = Global<Scenes>().m_dormant;
    if (!scene) {
        scene = Scene::Create("Dormant", true);
    }
    return *scene;
}

// Returns a copy, so callers may move nodes while walking it. Dormant nodes are left out, but
// scenes awaiting destruction still count, unlike in Find.
std::vector<Node*> Scenes::Roots() {
    std::vector<Node*> roots = Persistent().Roots();
    for (const Scene* scene : Global<Scenes>().m_open) {
        roots.insert(roots.end(), scene->Roots().begin(), scene->Roots().end());
    }
    return roots;
}

Node* Scenes::FindNode(std::string_view name) {
    return FindActiveNode(Roots(), name);
}

void Scenes::PostMessage(std::string nodeName, std::string action, std::string argument) {
    // Captures copies, because the arguments are gone when this runs. The node is looked up only
    // then, so it may be created after the call.
    Engine::Current().Post([=] {
        Node* node = FindNode(nodeName);
        if (!node || !node->SendMessage(action, argument)) {
            LogError("The message " + action + " for " + nodeName + " has no receiver");
        }
    });
}

// m_open holds plain pointers, so a scene must leave it before its memory goes.
void Scenes::Forget(const Scene& scene) {
    std::erase(m_open, &scene);
}

// With A and then B open, this gives B, A, persistent, dormant. As Refs, the entries test false if
// a scene is destroyed while the list is walked.
std::vector<Ref<Scene>> Scenes::NewestFirst() const {
    std::vector<Ref<Scene>> all(m_open.rbegin(), m_open.rend());
    all.emplace_back(Persistent());
    all.emplace_back(Dormant());
    return all;
}

} // namespace vusk::engine
