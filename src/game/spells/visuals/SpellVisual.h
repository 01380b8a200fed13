#pragma once

#include "engine/math/Vec.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/spells/DamageInfo.h"
#include "game/spells/ISpellLocation.h"

#include <memory>
#include <string>

namespace vusk::engine {
class Animator;
}
namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// One copy of a spell's look, placed on a unit or a room. It follows its location from room to room on every frame,
/// starts its animation on its first frame, and destroys itself once it has been killed and its outgoing animation
/// is over (at the latest two seconds after the last kill).
///
/// The visuals manager makes and kills copies; a copy may also kill itself (its room is not shown, or, for the
/// looping kinds, its unit has died). Its location is linked weakly, or owned when the manager made one for it.
class SpellVisual : public engine::Component {
public:
    static void Describe(engine::Type<SpellVisual>& type);

    static constexpr float KILL_TIMEOUT_SECONDS = 2.0F;

    /// Puts it on `target` and shows `text` in its value text, if it has one.
    void Begin(ISpellLocation& target, bool ui, const std::string& text);
    /// The same for a location that only this copy uses.
    void Begin(std::shared_ptr<ISpellLocation> ownedTarget, bool ui, const std::string& text);
    /// Stops its loop and lets its outgoing animation play out; a second kill restarts the wait.
    void Kill();
    /// Gone at the end of the frame.
    void DestroyEffect();
    /// Its outgoing state has been left.
    void OnSpellAnimationFinished();

    ISpellLocation* Target() const { return m_target.Get(); }
    int EnvironmentIndex() const { return m_environmentIndex; }
    bool IsKilled() const { return m_killed; }
    bool HasStarted() const { return m_started; }
    /// What its value text shows; empty without one.
    std::string_view ShownText() const;
    /// Mirrored for a raider's spell.
    void SetFlipped(bool flipped) { m_flipX = flipped ? -1.0F : 1.0F; }
    bool IsFlipped() const { return m_flipX < 0; }

    /// One frame of following, as OnUpdate does; for callers that drive time themselves.
    virtual void Step(float deltaTime);

protected:
    virtual void StartEffect() = 0;
    virtual void OnDamageReceived(const DamageInfo& /*damageInfo*/) {}
    virtual void StopEffect() = 0;

    void OnUpdate() override;
    void OnDestroy() override;

    engine::Animator* Animator() const { return m_animator.Get(); }
    void FireTrigger(const std::string& trigger) const;

private:
    engine::Routine WaitForAnimationEnd();
    /// Whether the state it is in or going to ends by itself or has nothing to wait for.
    bool NothingToWaitFor() const;
    void ShowWhereTargetIs();

    engine::Ref<Vorlan::SmartText> m_valueText;
    engine::Vec3 m_offset{};
    engine::Vec3 m_offsetRandomVariance{};
    engine::Ref<engine::Animator> m_animator;

    engine::Ref<ISpellLocation> m_target;
    std::shared_ptr<ISpellLocation> m_ownedTarget;
    bool m_ui = false;
    bool m_started = false;
    bool m_killed = false;
    bool m_begun = false;
    bool m_listed = false;
    float m_killTimeout = 0;
    int m_environmentIndex = -1;
    engine::Vec3 m_offsetVariance{};
    float m_flipX = 1.0F;
    engine::RoutineHandle m_waiting;
};

} // namespace vusk::game
