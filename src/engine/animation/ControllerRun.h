#pragma once

#include "engine/animation/AnimatorController.h"

namespace vusk::engine {

class Pose;

/// One run of a controller's state machines: the parameters' values, and where each layer stands.
///
/// Events and behaviours may rewind the animator in the middle of a step. It then abandons this run for a new one,
/// and the step calls nothing further.
class ControllerRun {
public:
    explicit ControllerRun(Asset<AnimatorController> controller);

    /// Null for a parameter that the controller lacks.
    int* FindParameter(AnimatorId id);
    void CopyParameters(ControllerRun& other);

    bool HasLayer(int layer) const { return layer >= 0 && std::cmp_less(layer, m_layers.size()); }
    float Weight(int layer) const { return m_layers[layer].weight; }
    void SetWeight(int layer, float weight);

    void RequestState(int layer, int state, float normalisedTime);
    AnimatorStateInfo CurrentState(int layer) const;
    std::optional<AnimatorStateInfo> NextState(int layer) const;

    /// Takes the transitions that are due, moves on by `seconds`, fires events and behaviours, and writes the pose.
    void Step(Animator& animator, Pose& pose, float seconds);

    void Abandon() { m_isAbandoned = true; }

    /// Asks for the layers to be brought near, for a step that will read them soon.
    void Prefetch() const { __builtin_prefetch(m_layers.data()); }

private:
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    struct Request {
        const State* state;
        float normalisedTime;
    };

    struct Layer {
        const AnimatorController::Layer* definition = nullptr;
        const State* state = nullptr;
        std::vector<std::unique_ptr<StateBehaviour>> behaviours;
        std::optional<Request> request;
        double time = 0; ///< Seconds of the clip since it began, over all its loops.
        float weight = 1;
        bool hasStarted = false;
    };

    static AnimatorStateInfo InfoOf(const State& state, float normalisedTime);
    static float NormalisedTime(const Layer& layer);

    const Transition* DueTransition(const Layer& layer) const;
    bool IsDue(const Transition& transition, const Layer& layer) const;
    bool Holds(const AnimatorController::Condition& condition) const;
    void UseUpTriggers(const Transition& transition);

    bool ChangeState(Animator& animator, Pose& pose, int index);
    void Enter(Animator& animator, int index, Request request);
    void FireEvents(Animator& animator, const AnimationClip& clip, double from, double to, bool includesStart) const;
    void CallBehaviours(Animator& animator, int index, decltype(&StateBehaviour::OnStateEnter) callback);
    void WritePose(Pose& pose, float seconds);

    Asset<AnimatorController> m_controller;
    std::vector<int> m_parameters;
    std::vector<Layer> m_layers;
    bool m_isPoseStale = true;
    bool m_isAbandoned = false;
};

} // namespace vusk::engine
