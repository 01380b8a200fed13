#pragma once

#include "base/Event.h"
#include "engine/animation/AnimatorId.h"
#include "engine/scene/Component.h"

#include <array>
#include <string>
#include <vector>

namespace vusk::engine {
class Animator;
}

namespace vusk::game {

/// The game's grip on a figure's animator. Monster, hero, trap and projectile figures all answer the same requests
/// (attack, walk, get hurt, die, rage...), and each request sets only the parameters that the figure's controller
/// has, so that a simple figure needs no more than the states it shows. It sits on the figure's visual root, above the
/// node that carries the engine's animator.
///
/// "Walk", "Idle" and "Special" shut each other out: asking for one withdraws a pending request for the others.
/// Without an animator every request does nothing.
class CharacterAnimator final : public engine::Component {
public:
    static void Describe(engine::Type<CharacterAnimator>& type);

    /// The parameters that the game drives, by name.
    static constexpr std::array<const char*, 12> PARAMETERS = {"Death",     "Attack",   "Hurt",     "Walk",
                                                               "Idle",      "Special",  "HitFlash", "Victory",
                                                               "Triggered", "Cooldown", "Frenzy",   "Retreat"};
    static constexpr std::array<const char*, 3> EXCLUSIVE_PARAMETERS = {"Walk", "Idle", "Special"};
    /// The layer laid over the figure while it rages.
    static constexpr const char* RAGE_LAYER_NAME = "Frenzy";
    /// How long a rage revive is shown, in seconds.
    static constexpr float RAGE_REVIVE_TIME = 2.4f;

    engine::Animator* Animator() const { return m_animator.Get(); }

    void Attack();
    void Special();
    void Walk();
    void Idle();
    void Hurt();
    void Death();
    /// Clears death and retreat.
    void Revive();
    /// Cheers, or turns and leaves with `doRetreat` when the figure can.
    void Victory(bool doRetreat);
    void Retreat() { Victory(true); }
    /// Freezes the pose and remembers what was playing.
    void Stun();
    /// Thaws a frozen figure, starting again the state it was frozen in. A figure that is not frozen goes on as it is.
    void RestoreAfterStun();
    void RageStart();
    void RageEnd();

    // For traps: fired, out of charges, charged again.
    void Trigger();
    void Exhaust();
    void Recharge();

    /// On the first layer. A state is only recognised when the controller has a parameter of its name.
    bool IsCurrentState(std::string_view name) const;
    /// True when that state is not playing, or has played through once.
    bool IsComplete(std::string_view name) const;

    bool HasParameter(engine::AnimatorId parameter) const;
    bool HasLayer(std::string_view name) const;

    static float GetRageReviveTime() { return RAGE_REVIVE_TIME; }

    /// The attack state has been left: the unit shown may attack again.
    void OnAttackCompleted();
    /// Raised by OnAttackCompleted, for views and screens that wait for a blow to end.
    Event<> AttackCompleted;

    const std::string& StunnedClip() const { return m_stunnedClip; }

private:
    void OnCreate() override;
    void SetExclusiveTrigger(engine::AnimatorId trigger);
    void SetLayerWeight(std::string_view layer, float weight);

    engine::Ref<engine::Animator> m_animator;
    /// Those of the exclusive parameters that the controller has.
    std::vector<engine::AnimatorId> m_exclusiveParameters;
    std::string m_stunnedClip;
};

} // namespace vusk::game
