#pragma once

#include "base/DateTime.h"
#include "game/spells/ISpell.h"
#include "game/spells/SpellTypes.h"

#include <memory>

namespace vusk::game {

class ISpellCaster;

/// The part of every running spell that decides whether an event makes it cast: the row's one trigger, the refusals
/// for dead, raging or reviving casters, the cool-down, the success roll, the catch-up after time away, and the two
/// cast times that it stores. What a cast does is `ActivateSpell`.
///
/// Its caster owns it, and it knows its caster by reference: the caster outlives the spells it owns. A cast keeps the
/// spell alive while it runs, when the spell is shared, because a hook of the cast may replace it at its owner.
class ASpell : public ISpell, public std::enable_shared_from_this<ASpell> {
public:
    /// The most casts that one catch-up makes, however long the caster was away.
    static constexpr int MAX_CATCH_UP_CASTS = 100;

    ASpell(ISpellCaster& caster, std::shared_ptr<const SpellDefinition> definition);

    const SpellDefinition& Definition() const override { return *m_definition; }
    double RemainingCooldown() const override;
    double TotalCooldown() const override;
    DateTime PrevCastTime() const { return m_prevCastTime; }
    DateTime NextCastTime() const { return m_nextCastTime; }
    /// Fires by itself and has no cool-down: it runs once until stopped.
    bool IsPassive() const;
    ISpellCaster& Caster() const { return m_caster; }

    void WhenDamageReceived() override { CastIfTrigger(SpellCastTrigger::WhenDamaged, nullptr, 0); }
    void WhenDied() override { CastIfTrigger(SpellCastTrigger::OnDeath, nullptr, 0); }
    void WhenHealed() override { CastIfTrigger(SpellCastTrigger::WhenHealed, nullptr, 0); }
    void OnAttack(ISpellTarget* target) override { CastIfTrigger(SpellCastTrigger::OnAttack, target, 0); }
    void WhenAttacked(ISpellTarget* byTarget) override { CastIfTrigger(SpellCastTrigger::WhenAttacked, byTarget, 0); }
    void OnKilledEnemy() override { CastIfTrigger(SpellCastTrigger::OnKill, nullptr, 0); }
    void OnTapDamage() override { CastIfTrigger(SpellCastTrigger::OnTapDamage, nullptr, 0); }
    void PlayerCast() override { CastIfTrigger(SpellCastTrigger::Castable, nullptr, 0); }
    void OnTrap(ISpellTarget* target) override { CastIfTrigger(SpellCastTrigger::OnTrap, target, 0); }
    void OnTap() override { CastIfTrigger(SpellCastTrigger::OnTap, nullptr, 0); }
    void OnTimer() override;
    void Recast() override;
    void EnterCooldown() override;

    /// Casts only when `trigger` is the row's trigger.
    void CastIfTrigger(SpellCastTrigger trigger, ISpellTarget* target, double initialElapsedTime);

    void StopAllEffects() override { m_isRunningPassive = false; }
    bool CanSaveProfile() const override;
    void SaveProfile(Vorlan::DictionaryValue& profileData) const override;
    void LoadProfile(const Vorlan::DictionaryValue* profileData) override;
    /// What SaveProfile and LoadProfile keep, for an owner that keeps them whatever CanSaveProfile says, such as one
    /// whose timed spell must resume after a restart with the time it had left.
    void SaveCastTimes(Vorlan::DictionaryValue& profileData) const;
    void LoadCastTimes(const Vorlan::DictionaryValue* profileData);

protected:
    bool IsRunningPassive() const { return m_isRunningPassive; }
    /// For a subclass that restarts the effects of a passive spell by itself.
    void SetRunningPassive(bool running) { m_isRunningPassive = running; }

    /// What one cast does, `initialElapsedTime` seconds after it counts as having happened.
    virtual void ActivateSpell(ISpellTarget* target, double initialElapsedTime) = 0;

private:
    void Cast(ISpellTarget* target, SpellCastTrigger trigger, double initialElapsedTime);
    bool IsRefused(SpellCastTrigger trigger) const;
    /// How many casts the cool-down and the rolls allow now.
    int CountCasts(SpellCastTrigger trigger);

    ISpellCaster& m_caster;
    std::shared_ptr<const SpellDefinition> m_definition;
    DateTime m_nextCastTime;
    DateTime m_prevCastTime;
    bool m_isRunningPassive = false;
};

} // namespace vusk::game
