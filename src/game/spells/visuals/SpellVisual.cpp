/*
 * Drives the life of one spell visual. Begin links it to a location, listens for damage there and
 * lists it with the raid manager; Step then follows the location on each frame and starts the
 * effect once. Kill ends the following and waits for the outgoing animation, until the animation
 * reports its end, nothing is left to wait for, or the timeout runs out. These ways out meet in
 * DestroyEffect, and OnDestroy undoes the remaining links.
 */
#include "game/spells/visuals/SpellVisual.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/StateBehaviours.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/spells/visuals/SpellVisualStage.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {
namespace {

/// A point drawn evenly from inside the unit sphere, from the generator of looks: where a look sits must not change
/// what the fight draws next, or a fight that is watched would end otherwise than one that is not.
engine::Vec3 InsideUnitSphere() {
    Random& random = engine::CosmeticRandom();
    // Points are drawn from the cube around the sphere and thrown away when outside it, which
    // keeps the spread even. About half are kept, so two tries are usual.
    for (;;) {
        const engine::Vec3 point{random.Range(-1.0F, 1.0F), random.Range(-1.0F, 1.0F), random.Range(-1.0F, 1.0F)};
        if (point.x * point.x + point.y * point.y + point.z * point.z <= 1.0F) {
            return point;
        }
    }
}

} // namespace

void SpellVisual::Describe(engine::Type<SpellVisual>& type) {
    type.Field("valueText", &SpellVisual::m_valueText)
        .Field("offset", &SpellVisual::m_offset)
        .Field("offsetRandomVariance", &SpellVisual::m_offsetRandomVariance)
        .Field("animator", &SpellVisual::m_animator)
        .Action("OnSpellAnimationFinished", &SpellVisual::OnSpellAnimationFinished);
}

void SpellVisual::Begin(ISpellLocation& target, bool ui, const std::string& text) {
    m_ui = ui;
    m_target = &target;
    // Taken once here; the stored index does not change when the target later moves to another
    // location.
    m_environmentIndex = target.EnvironmentIndex();
    if (m_valueText) {
        m_valueText->SetText(text);
    }
    target.Hurt().Add(this, &SpellVisual::OnDamageReceived);
    m_offsetVariance = InsideUnitSphere();
    // Drawn once per Begin, so the visual keeps its place instead of trembling. A drawn x of -0.5
    // with a variance of 0.2 shifts it by -0.1.
    m_offsetVariance = {m_offsetVariance.x * m_offsetRandomVariance.x, m_offsetVariance.y * m_offsetRandomVariance.y,
                        m_offsetVariance.z * m_offsetRandomVariance.z};
    m_started = false;
    m_killed = false;
    m_begun = true;
    // The raid view of its location shows it only while that location is on screen, and sweeps it after a raid.
    if (auto* raids = EnvironmentManager::EnvironmentRaidManager(); raids && !m_listed) {
        m_listed = true;
        raids->AddSpellVisual(*this);
    }
}

void SpellVisual::Begin(std::shared_ptr<ISpellLocation> ownedTarget, bool ui, const std::string& text) {
    // Stored before the other Begin runs, because that one keeps only a weak link. With a null
    // location the visual never begins and Step leaves it alone.
    m_ownedTarget = std::move(ownedTarget);
    if (m_ownedTarget) {
        Begin(*m_ownedTarget, ui, text);
    }
}

std::string_view SpellVisual::ShownText() const {
    return m_valueText ? std::string_view(m_valueText->GetText()) : std::string_view();
}

void SpellVisual::OnUpdate() {
    Step(engine::Time::Delta());
}

void SpellVisual::Step(float deltaTime) {
    if (!m_begun) {
        return;
    }
    // A killed visual no longer follows its target. In steps of half a second, the fourth one uses
    // up the two seconds and destroys it.
    if (m_killed) {
        m_killTimeout -= deltaTime;
        if (m_killTimeout <= 0) {
            DestroyEffect();
        }
        return;
    }
    ShowWhereTargetIs();
    // Following may just have killed the visual, so the flag is checked again before the effect
    // starts.
    if (!m_killed && !m_started) {
        m_started = true;
        StartEffect();
    }
}

void SpellVisual::ShowWhereTargetIs() {
    ISpellLocation* target = m_target.Get();
    if (!target) {
        Kill();
        return;
    }
    // A location that is not on screen keeps its visuals, unseen, until the player comes back to it.
    const int shown = SpellVisualStage::ShownEnvironmentIndex();
    // A negative index names no location and is treated as being on screen.
    const bool elsewhere = target->EnvironmentIndex() >= 0 && target->EnvironmentIndex() != shown;
    const SpellVisualAnchor anchor =
        elsewhere ? SpellVisualAnchor{} : SpellVisualStage::Find(target->RoomIndex(), target->RoomPosition(), m_ui);
    if (elsewhere) {
        // Scaled to nothing rather than killed or deactivated, so Step keeps running and can
        // restore the scale later.
        GetNode().SetLocalScale({0, 0});
        return;
    }
    // The location is on screen but has no place for this room, so the visual ends.
    if (!anchor.parent) {
        Kill();
        return;
    }
    if (GetNode().Parent() != anchor.parent) {
        GetNode().SetParent(anchor.parent);
    }
    GetNode().SetLocalScale({m_flipX, 1});
    GetNode().SetLocalPosition(anchor.point + m_offset + m_offsetVariance);
}

void SpellVisual::Kill() {
    m_killTimeout = KILL_TIMEOUT_SECONDS;
    m_killed = true;
    // Comes before the check below, so that the animator can already be heading for its outgoing
    // state when the wait begins.
    StopEffect();
    engine::Animator* animator = m_animator.Get();
    // A visual that never started, or whose animator cannot run, has no outgoing animation to wait
    // for and goes at once.
    if (IsActiveAndEnabled() && animator && animator->IsInitialised() && m_started) {
        // A second kill replaces the earlier wait, so two routines never run side by side.
        m_waiting.Stop();
        m_waiting = StartRoutine(WaitForAnimationEnd());
    } else {
        DestroyEffect();
    }
}

engine::Routine SpellVisual::WaitForAnimationEnd() {
    // Gives the animator a frame to act on what StopEffect set off before its state is judged.
    co_await engine::NextFrame();
    if (NothingToWaitFor()) {
        DestroyEffect();
    }
}

bool SpellVisual::NothingToWaitFor() const {
    const engine::Animator* animator = m_animator.Get();
    if (!animator || !animator->Controller() || animator->Controller()->layers.empty()) {
        return true;
    }
    // During a transition the state being entered counts, not the one being left.
    const engine::AnimatorStateInfo state = animator->NextState(0).value_or(animator->CurrentState(0));
    const auto& layer = animator->Controller()->layers.front();
    const std::optional<int> index = layer.FindState(state.id);
    if (!index) {
        return true;
    }
    const auto& written = layer.states[*index];
    // A looping clip has no end to wait for, and a normalised time of 1 means the clip has played
    // through.
    if (written.clip.loops || state.normalisedTime >= 1.0F) {
        return true;
    }
    static const engine::StateBehaviours::Factory completion = engine::StateBehaviours::Find("SpellAnimationComplete");
    // Waiting makes sense only if some state on this layer carries the behaviour that reports the
    // end. Otherwise the visual would linger until the timeout.
    for (const auto& other : layer.states) {
        for (const auto factory : other.behaviours) {
            if (factory && factory == completion) {
                return false;
            }
        }
    }
    return true;
}

void SpellVisual::OnSpellAnimationFinished() {
    DestroyEffect();
}

void SpellVisual::DestroyEffect() {
    if (ISpellLocation* target = m_target.Get()) {
        // The node lives on until the end of the frame, so the listener is removed now to keep
        // further damage from reaching a finished visual.
        target->Hurt().Remove(this, &SpellVisual::OnDamageReceived);
    }
    m_begun = false;
    if (!GetNode().IsDestroyPending()) {
        GetNode().Destroy();
    }
}

// Also covers a node destroyed without DestroyEffect, where the damage listener and the raid
// manager's entry would otherwise outlive the visual.
void SpellVisual::OnDestroy() {
    if (ISpellLocation* target = m_target.Get()) {
        target->Hurt().RemoveAll(this);
    }
    if (auto* raids = EnvironmentManager::EnvironmentRaidManager(); raids && m_listed) {
        m_listed = false;
        raids->RemoveSpellVisual(*this);
    }
}

void SpellVisual::FireTrigger(const std::string& trigger) const {
    if (engine::Animator* animator = m_animator.Get(); animator && !trigger.empty()) {
        animator->SetTrigger(trigger);
    }
}

} // namespace vusk::game
