#pragma once

#include <memory>
#include <string>

namespace vusk::Vorlan {
class DictionaryValue;
}

namespace vusk::game {

class ISpellTarget;
class SpellDefinition;

/// A spell that a caster owns. The owner tells it the events of its life, advances it with time and lets it keep its
/// cast times inside its own stored dictionary; what a cast does is the spell's business.
///
/// Owners hold their spells by `shared_ptr`, and a spell that casts keeps itself alive for the length of the cast, so
/// that a hook which replaces the owner's spell (a steal) cannot free it under its own feet. Only a spell that is
/// shared is kept alive this way.
///
/// The answers below the first group have defaults that suit a spell which never fires.
class ISpell {
public:
    virtual ~ISpell() = default;

    /// Tells whether this is the spell of a real definition, rather than one that does nothing.
    virtual bool IsFullSpell() const = 0;
    /// The identifier of the spell's first effect, or empty.
    virtual std::string FirstEffectId() const = 0;

    /// The timer trigger: lets spells that fire by themselves fire.
    virtual void OnTimer() = 0;
    virtual void StopAllEffects() = 0;
    /// One frame's time step.
    virtual void UpdateTime(double deltaTime) = 0;
    /// An effect is running or waiting to start.
    virtual bool HasOngoingEffects() const = 0;

    virtual bool CanSaveProfile() const = 0;
    virtual void SaveProfile(Vorlan::DictionaryValue& profileData) const = 0;
    /// Takes null when nothing was stored.
    virtual void LoadProfile(const Vorlan::DictionaryValue* profileData) = 0;

    /// Its row; the empty row for a spell that does nothing.
    virtual const SpellDefinition& Definition() const;
    /// Seconds until it may cast again, never below 0.
    virtual double RemainingCooldown() const { return 0; }
    virtual double TotalCooldown() const { return 0; }

    virtual void WhenDamageReceived() {}
    virtual void WhenDied() {}
    /// Healed or revived.
    virtual void WhenHealed() {}
    virtual void OnAttack(ISpellTarget* /*target*/) {}
    virtual void WhenAttacked(ISpellTarget* /*byTarget*/) {}
    virtual void OnKilledEnemy() {}
    /// The player tapped an opposing unit in the caster's room.
    virtual void OnTapDamage() {}
    /// The player casts it.
    virtual void PlayerCast() {}
    /// The caster, a trap, hit `target`.
    virtual void OnTrap(ISpellTarget* /*target*/) {}
    /// The caster was tapped.
    virtual void OnTap() {}
    /// Starts a castable spell again as if at its previous cast.
    virtual void Recast() {}
    virtual void EnterCooldown() {}

    /// A block of time spent away. It only advances clocks, and never applies effects again.
    virtual void AddTime(double /*deltaTime*/) {}
    virtual double EffectsTimeRemaining() const { return 0; }
    /// The number of rooms that the running effects grow with; -1 without effects.
    virtual int EffectsGenerators() const { return -1; }
    virtual double Duration() const { return 0; }
    /// Applies its level-dependent values again after a level change, without stopping what runs.
    virtual void RecalculateLevelMultipliers() {}
};

} // namespace vusk::game
