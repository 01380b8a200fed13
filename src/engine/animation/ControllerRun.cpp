/*
 * Runs a controller's layers as state machines and turns them into one pose. Step takes the layers
 * from the bottom up: ChangeState enters the state of a request or a due transition, the clip's
 * time moves on, and events and behaviours are called. WritePose then lays the clips over one
 * another. Callbacks run in the middle of this, so a state they request waits in its layer for the
 * next ChangeState, and m_isAbandoned is looked at before each call out.
 */
#include "engine/animation/ControllerRun.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Pose.h"
#include "engine/scene/Lifecycle.h"

#include <cmath>

namespace vusk::engine {

// A null controller is replaced by a default one, so m_controller is never null. The parameters
// are sized from m_controller, as the argument has been moved from by then. They start at 0.
ControllerRun::ControllerRun(Asset<AnimatorController> controller)
    : m_controller(controller ? std::move(controller) : std::make_shared<AnimatorController>()),
      m_parameters(m_controller->parameters.size()) {
    for (const AnimatorController::Layer& definition : m_controller->layers) {
        Layer& layer = m_layers.emplace_back();
        layer.definition = &definition;
        // Each layer needs at least one state. These pointers lead into the controller, which
        // m_controller holds for as long as the run lasts.
        layer.state = &definition.states.front();
        layer.weight = definition.weight;
    }
}

int* ControllerRun::FindParameter(AnimatorId id) {
    const std::optional<int> index = m_controller->FindParameter(id);
    return index ? &m_parameters[*index] : nullptr;
}

// Matches by id, not by index, so the two runs may have different controllers. A parameter that
// `other` lacks keeps its value.
void ControllerRun::CopyParameters(ControllerRun& other) {
    for (std::size_t index = 0; index < m_parameters.size(); ++index) {
        if (const int* value = other.FindParameter(m_controller->parameters[index].id)) {
            m_parameters[index] = *value;
        }
    }
}

void ControllerRun::SetWeight(int layer, float weight) {
    m_layers[layer].weight = weight;
    // Step does not mark the pose for a layer of weight 0 or a clip that has ended, so without
    // this a new weight might not show.
    m_isPoseStale = true;
}

// Only notes the request, which is why a behaviour may call this while its layer's behaviours are
// being walked. A later request replaces an earlier one.
void ControllerRun::RequestState(int layer, int state, float normalisedTime) {
    m_layers[layer].request = {&m_layers[layer].definition->states[state], normalisedTime};
}

AnimatorStateInfo ControllerRun::CurrentState(int layer) const {
    return InfoOf(*m_layers[layer].state, NormalisedTime(m_layers[layer]));
}

// Foretells what ChangeState would pick now, with a request before any transition. It uses up no
// trigger, so asking changes nothing.
std::optional<AnimatorStateInfo> ControllerRun::NextState(int index) const {
    const Layer& layer = m_layers[index];
    if (layer.request) {
        return InfoOf(*layer.request->state, layer.request->normalisedTime);
    }
    const Transition* transition = DueTransition(layer);
    return transition ? std::optional(InfoOf(layer.definition->states[transition->target], 0)) : std::nullopt;
}

AnimatorStateInfo ControllerRun::InfoOf(const State& state, float normalisedTime) {
    return {state.name, state.id, normalisedTime, state.clip.length};
}

// A clip of no length counts as played through, so a transition that waits for its end is not held
// up. A clip of 2 seconds gives 2.5 after 5 seconds.
float ControllerRun::NormalisedTime(const Layer& layer) {
    const float length = layer.state->clip.length;
    return !layer.hasStarted ? 0 : length > 0 ? static_cast<float>(layer.time / length) : 1;
}

// The first due transition wins, and those from any state come before the state's own.
const ControllerRun::Transition* ControllerRun::DueTransition(const Layer& layer) const {
    for (const Transition& transition : layer.definition->fromAnyState) {
        if (IsDue(transition, layer)) {
            // Without a trigger, a condition that goes on holding would enter the same state anew
            // at each step. A trigger is used up, so it may restart the state.
            if (transition.usesTrigger || &layer.definition->states[transition.target] != layer.state) {
                return &transition;
            }
        }
    }
    for (const Transition& transition : layer.state->transitions) {
        if (IsDue(transition, layer)) {
            return &transition;
        }
    }
    return nullptr;
}

// No conditions count as all holding, so such a transition is due at once, or at the clip's end if
// it waits for that.
bool ControllerRun::IsDue(const Transition& transition, const Layer& layer) const {
    return (!transition.waitsForEnd || NormalisedTime(layer) >= 1) &&
           std::all_of(transition.conditions.begin(), transition.conditions.end(),
                       [this](const auto& condition) { return Holds(condition); });
}

bool ControllerRun::Holds(const AnimatorController::Condition& condition) const {
    using enum AnimatorController::Condition::Test;
    const int value = m_parameters[condition.parameter];
    switch (condition.test) {
    case Equal: return value == condition.value;
    case NotEqual: return value != condition.value;
    case Less: return value < condition.value;
    case Greater: return value > condition.value;
    }
    return false;
}

// Resets only the triggers that this transition tests. Layers are stepped in turn, so those above
// already read 0 in the same step.
void ControllerRun::UseUpTriggers(const Transition& transition) {
    for (const AnimatorController::Condition& condition : transition.conditions) {
        if (m_controller->parameters[condition.parameter].kind == AnimatorController::Parameter::Kind::Trigger) {
            m_parameters[condition.parameter] = 0;
        }
    }
}

void ControllerRun::Step(Animator& animator, Pose& pose, float seconds) {
    for (int index = 0; HasLayer(index) && !m_isAbandoned; ++index) {
        const bool hasEntered = ChangeState(animator, pose, index);
        Layer& layer = m_layers[index];
        const AnimationClip& clip = layer.state->clip;
        const double from = std::exchange(layer.time, layer.time + seconds * layer.state->speed);
        // A clip that does not loop needs no more writing once a step begins past its end. With a
        // length of 1, the step from 0.95 to 1.05 still writes the last frame, and the next does
        // not.
        m_isPoseStale |= hasEntered || (layer.weight > 0 && (clip.loops || from < clip.length));
        if (!clip.events.empty()) {
            FireEvents(animator, clip, from, layer.time, hasEntered);
        }
        CallBehaviours(animator, index, &StateBehaviour::OnStateUpdate);
    }
    // A blend has to be written even while every clip stands still.
    if (!m_isAbandoned && (std::exchange(m_isPoseStale, false) || pose.IsBlending())) {
        WritePose(pose, seconds);
    }
}

bool ControllerRun::ChangeState(Animator& animator, Pose& pose, int index) {
    Layer& layer = m_layers[index];
    // Emptied before any callback runs, so that a request made on the way out or in is kept for
    // the next step.
    std::optional<Request> request = std::exchange(layer.request, std::nullopt);
    float blend = 0;
    // A request goes before transitions and leaves their triggers set. It also cuts to its state,
    // as only a transition sets a blend.
    if (const Transition* transition = request ? nullptr : DueTransition(layer)) {
        UseUpTriggers(*transition);
        request = {&layer.definition->states[transition->target], 0};
        blend = layer.hasStarted ? request->state->blend.value_or(layer.definition->blend) : 0;
    }
    // A layer that has not started goes on, to enter its first state below.
    if (!request && layer.hasStarted) {
        return false;
    }
    // A change on an upper layer must not cut short a blend that is under way below it.
    if (index == 0 || blend > 0) {
        pose.BeginBlend(blend);
    }
    Enter(animator, index, request.value_or(Request{layer.state, 0}));
    return true;
}

// The old behaviours are called while layer.state is still theirs, so CurrentState tells them of
// the state they leave. The new ones are made afresh on each entry and keep nothing from an
// earlier one.
void ControllerRun::Enter(Animator& animator, int index, Request request) {
    CallBehaviours(animator, index, &StateBehaviour::OnStateExit);

    const AnimationClip& clip = request.state->clip;
    // Only a start at 0 is made random. Any other time is kept: 0.25 of a 2 second clip starts at
    // 0.5 seconds.
    const bool isRandom = clip.startsAtRandom && request.normalisedTime == 0;
    Layer& layer = m_layers[index];
    layer.state = request.state;
    layer.time = clip.length * (isRandom ? CosmeticRandom().NextDouble() : request.normalisedTime);
    layer.hasStarted = true;
    layer.behaviours.clear();
    for (const StateBehaviours::Factory create : request.state->behaviours) {
        layer.behaviours.push_back(create());
    }
    CallBehaviours(animator, index, &StateBehaviour::OnStateEnter);
}

void ControllerRun::FireEvents(Animator& animator, const AnimationClip& clip, double from, double to,
                               bool includesStart) const {
    const auto loopAt = [&clip](double time) { return clip.loops ? static_cast<std::int64_t>(time / clip.length) : 0; };
    for (std::int64_t loop = loopAt(from); loop <= loopAt(to); ++loop) {
        for (const ClipEvent& event : clip.events) {
            const double time = static_cast<double>(loop) * clip.length + event.time;
            if (m_isAbandoned || time > to || time < from || (time == from && !includesStart)) {
                continue;
            }
            if (Node* receiver = animator.GetNode().Find(event.path)) {
                Lifecycle::Call(animator, event.action, [&] { receiver->SendMessage(event.action, event.argument); });
            }
        }
    }
}

void ControllerRun::CallBehaviours(Animator& animator, int index, decltype(&StateBehaviour::OnStateEnter) callback) {
    for (const std::unique_ptr<StateBehaviour>& behaviour : m_layers[index].behaviours) {
        // Checked for each behaviour, as the one before may have rewound the animator.
        if (!m_isAbandoned) {
            Lifecycle::Call(animator, "a state behaviour",
                            [&] { ((*behaviour).*callback)(animator, CurrentState(index), index); });
        }
    }
}

// Layers are applied from the bottom up, since each builds on the values below it. Commit runs
// even if no layer has weight, which lets properties go back to rest.
void ControllerRun::WritePose(Pose& pose, float seconds) {
    for (const Layer& layer : m_layers) {
        if (layer.weight > 0) {
            const AnimationClip& clip = layer.state->clip;
            // Looping time wraps: 5 seconds into a 2 second clip is 5 - 2 * 2 = 1. Other clips
            // hold their last frame.
            const double time = clip.loops ? layer.time - std::floor(layer.time / clip.length) * clip.length
                                           : std::min<double>(layer.time, clip.length);
            pose.Apply(*layer.state, static_cast<float>(time), layer.weight);
        }
    }
    pose.Commit(seconds);
}

} // namespace vusk::engine
