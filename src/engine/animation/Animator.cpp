/*
 * Plays a controller on the nodes below the animator. Parameter setters, Play and layer weights
 * act on a run that GetPlayback makes on demand, and Step advances that run and hands it the pose
 * to work on. Rewind drops the run alone, while Rebind also marks the pose for replacement at the
 * next step. Code called during a step may drop the very run that is stepping, so that run is kept
 * until the step returns.
 */
#include "engine/animation/Animator.h"

#include "base/ScopeExit.h"
#include "base/Strings.h"
#include "engine/Time.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/animation/ControllerRun.h"
#include "engine/animation/Pose.h"
#include "engine/content/Type.h"
#include "engine/math/Scalar.h"

namespace vusk::engine {
namespace {

/// Throws unless something takes the event and its argument.
void CheckEvent(const ClipEvent& event, const Node& root) {
    const Node* receiver = root.Find(event.path);
    // An optional event counts as heard from the start, but its argument is still checked against
    // each component that has the action.
    bool isHeard = event.isOptional;
    if (receiver) {
        for (const Component* component : receiver->Components()) {
            if (const ActionInfo* action = component->GetType().FindAction(event.action)) {
                action->checkArgument(event.argument);
                isHeard = true;
            }
        }
    }
    if (!isHeard) {
        throw std::runtime_error(receiver ? "nothing on " + receiver->Path() + " has the action " + event.action
                                          : root.Path() + " has no node " + event.path);
    }
}

void CheckEvents(const AnimationClip& clip, const Node& root, std::vector<std::string>& problems) {
    for (const ClipEvent& event : clip.events) {
        try {
            CheckEvent(event, root);
        } catch (const std::exception& problem) {
            // Collected rather than passed on, so that one bad event does not hide the others.
            problems.push_back(event.where + ": " + problem.what());
        }
    }
}

/// Finds what the controller animates and calls below `root`, and notes what is not there.
std::unique_ptr<Pose> Bind(const AnimatorController& controller, const Node& root, std::vector<std::string>& problems) {
    for (const AnimatorController::Layer& layer : controller.layers) {
        for (const AnimatorController::State& state : layer.states) {
            CheckEvents(state.clip, root, problems);
        }
    }
    auto pose = std::make_unique<Pose>(controller, root, problems);
    // Drops only neighbouring repeats: A, A, B, A becomes A, B, A.
    problems.erase(std::unique(problems.begin(), problems.end()), problems.end());
    return pose;
}

} // namespace

void Animator::Describe(Type<Animator>& type) {
    type.Field("controller", &Animator::m_controller, &Animator::Rebind)
        .Field("speed", &Animator::m_speed)
        .Field("unscaledTime", &Animator::m_unscaledTime)
        .Field("keepState", &Animator::m_keepState)
        .Action("SetTrigger", &Animator::SetTriggerNamed);
}

Animator::Animator() = default;
Animator::~Animator() = default;

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Holds the old run through Rebind, which drops it from m_playback, so that its parameters can
    // still be copied.
    const std::shared_ptr<ControllerRun> previous = m_playback;
    m_controller = std::move(controller);
    Rebind();
    if (previous) {
        GetPlayback().CopyParameters(*previous);
    }
}

void Animator::Rebind() {
    Rewind();
    // The pose itself stays, since a step may be using it right now. The next Step replaces it.
    m_isBound = false;
}

bool Animator::HasParameter(AnimatorId parameter) const {
    return m_controller && m_controller->FindParameter(parameter);
}

void Animator::SetInteger(AnimatorId parameter, int value) {
    if (int* stored = GetPlayback().FindParameter(parameter)) {
        *stored = value;
    }
}

int Animator::GetInteger(AnimatorId parameter) const {
    const int* stored = GetPlayback().FindParameter(parameter);
    return stored ? *stored : 0;
}

bool Animator::HasState(AnimatorId state, int layer) const {
    // The layer is tested first because the index into layers is unchecked. This also relies on a
    // run without a controller having no layers.
    return GetPlayback().HasLayer(layer) && m_controller->layers[layer].FindState(state);
}

void Animator::Play(std::string_view state, int layer, float normalisedTime) {
    if (HasState(state, layer)) {
        // A negative start is raised to 0, and one above 1 is passed on as it is.
        GetPlayback().RequestState(layer, *m_controller->layers[layer].FindState(state),
                                   std::max(0.0f, normalisedTime));
    } else if (m_controller) {
        LogError("The animator of " + GetNode().Path() + " has no state " + std::string(state));
    }
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    return GetPlayback().HasLayer(layer) ? GetPlayback().CurrentState(layer) : AnimatorStateInfo{};
}

std::optional<AnimatorStateInfo> Animator::NextState(int layer) const {
    return GetPlayback().HasLayer(layer) ? GetPlayback().NextState(layer) : std::nullopt;
}

std::optional<int> Animator::FindLayer(std::string_view name) const {
    return m_controller ? m_controller->FindLayer(name) : std::nullopt;
}

float Animator::LayerWeight(int layer) const {
    return GetPlayback().HasLayer(layer) ? GetPlayback().Weight(layer) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (GetPlayback().HasLayer(layer)) {
        GetPlayback().SetWeight(layer, Clamp01(weight));
    }
}

void Animator::OnEnable() {
    Global<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    Global<AnimatorSystem>().Remove(*this);
    // An animator disabled on a node that is still active keeps its run and parameters, and goes
    // on from there when enabled again.
    if (!GetNode().IsActive() && !m_keepState) {
        Rewind();
    }
}

void Animator::CheckContent() const {
    std::vector<std::string> problems;
    if (m_controller) {
        // Only the problems matter here, and the pose is dropped at once. Play uses the same Bind,
        // so both find the same faults in content.
        Bind(*m_controller, GetNode(), problems);
    }
    if (!problems.empty()) {
        throw std::runtime_error(Join(problems, "\n"));
    }
}

ControllerRun& Animator::GetPlayback() const {
    if (!m_playback) {
        // Const getters come here too, which is why m_playback is mutable. The controller may be
        // null.
        m_playback = std::make_shared<ControllerRun>(m_controller);
    }
    return *m_playback;
}

void Animator::Rewind() {
    // Emptied before Abandon is called, so that GetPlayback makes a new run from here on.
    if (std::shared_ptr<ControllerRun> playback = std::exchange(m_playback, nullptr)) {
        playback->Abandon();
        // The run that is stepping must outlive its step, which goes on only to return.
        if (m_isStepping && !m_steppingRun) {
            // Only the first run dropped during a step is the one being stepped. A later one was
            // made within the same step and has no step to outlive.
            m_steppingRun = std::move(playback);
        }
    }
}

void Animator::Step() {
    // Binding waits for the step, so nodes added between Rebind and the step are found.
    if (!m_isBound) {
        BindPose();
    }
    if (m_pose) {
        ControllerRun& playback = GetPlayback();
        m_isStepping = true;
        // Runs also when the step throws; otherwise the flag would stay set and a later Rewind
        // would hold on to a run for no reason.
        const ScopeExit done([this] {
            m_isStepping = false;
            m_steppingRun.reset();
        });
        // A negative speed counts as 0: at -1 the time passed on is 0, not a step backwards.
        playback.Step(*this, *m_pose,
                      std::max(m_speed, 0.0f) * (m_unscaledTime ? Time::UnscaledDelta() : Time::Delta()));
    }
}

void Animator::PrefetchParts() const {
    // Uses only the addresses and does not read through them, so null does no harm.
    __builtin_prefetch(m_playback.get());
    __builtin_prefetch(m_pose.get());
}

void Animator::PrefetchContents() const {
    if (m_playback) {
        m_playback->Prefetch();
    }
    if (m_pose) {
        m_pose->Prefetch();
    }
}

void Animator::BindPose() {
    if (m_pose) {
        m_pose->Release();
    }
    std::vector<std::string> problems;
    m_pose = m_controller ? Bind(*m_controller, GetNode(), problems) : nullptr;
    // Set even when there were problems, so that they are logged once for each binding and not at
    // each step.
    m_isBound = true;
    for (const std::string& problem : problems) {
        LogError(problem);
    }
}

} // namespace vusk::engine
