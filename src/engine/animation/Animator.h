#pragma once

#include "engine/animation/StateBehaviour.h"
#include "engine/scene/Component.h"

#include <memory>
#include <optional>

namespace vusk::engine {

struct AnimatorController;
class ControllerRun;
class Pose;

/// Plays a controller on its node and those below it. See docs/animation.md.
///
/// Calls only say what is wanted. States change, and events and behaviours run, in the animators' step of a frame.
/// Parameters may be set before the animator wakes; those that the controller lacks are ignored and read as zero.
/// Without a controller nothing plays. Deactivating the node rewinds it and clears its parameters.
class Animator final : public Component {
public:
    static void Describe(Type<Animator>& type);

    Animator();
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    /// Starts the other controller from its first states. Parameters that both have keep their values.
    void SetController(std::shared_ptr<const AnimatorController> controller);

    /// Rewinds, clears the parameters, and looks for the animated nodes again, as is needed after adding some.
    void Rebind();

    /// True when there is a controller and the node is active.
    bool IsInitialised() const { return m_controller && GetNode().IsActive(); }

    bool HasParameter(AnimatorId parameter) const;
    void SetTrigger(AnimatorId parameter) { SetInteger(parameter, 1); }
    void ResetTrigger(AnimatorId parameter) { SetInteger(parameter, 0); }
    void SetBool(AnimatorId parameter, bool value) { SetInteger(parameter, value ? 1 : 0); }
    bool GetBool(AnimatorId parameter) const { return GetInteger(parameter) != 0; }
    void SetInteger(AnimatorId parameter, int value);
    int GetInteger(AnimatorId parameter) const;

    bool HasState(AnimatorId state, int layer = 0) const;

    /// Enters a state without blending, also the one that is playing. A state that the layer lacks is an error.
    void Play(std::string_view state, int layer = 0, float normalisedTime = 0);

    /// Nameless when there is no such layer.
    AnimatorStateInfo CurrentState(int layer = 0) const;

    /// The state that the next step will enter, as things stand.
    std::optional<AnimatorStateInfo> NextState(int layer = 0) const;

    std::optional<int> FindLayer(std::string_view name) const;
    float LayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);

    /// At 0 the pose freezes. Clips do not play backwards.
    float Speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    void SetUnscaledTime(bool unscaled) { m_unscaledTime = unscaled; }

    void OnEnable() override;
    void OnDisable() override;
    void CheckContent() const override;

private:
    friend class AnimatorSystem;

    void SetTriggerNamed(std::string_view name) { SetTrigger(name); }
    ControllerRun& GetPlayback() const;
    void Rewind();
    void Step();
    void BindPose();
    /// Asks for what the next step reads to be brought near: first the run and the pose, then what they hold.
    void PrefetchParts() const;
    void PrefetchContents() const;

    std::shared_ptr<const AnimatorController> m_controller;
    /// Made on demand. Events and behaviours may replace it in the middle of its step.
    mutable std::shared_ptr<ControllerRun> m_playback;
    /// The run that was replaced in the middle of its step, kept until the step returns.
    std::shared_ptr<ControllerRun> m_steppingRun;
    std::unique_ptr<Pose> m_pose;
    float m_speed = 1;
    int m_slot = -1;
    bool m_unscaledTime = false;
    bool m_keepState = false;
    bool m_isBound = false;
    bool m_isStepping = false;
};

} // namespace vusk::engine
