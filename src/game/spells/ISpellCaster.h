#pragma once

#include "game/spells/ISpellLocation.h"
#include "game/spells/SpellTypes.h"

#include <memory>

namespace vusk::game {

class ISpell;
class ISpellTarget;
class OngoingEffect;

/// Anything that casts spells: a unit, a trap, a card, a relic, a perk, a pet, a courier, the environment. A spell
/// takes its level and its side from its caster.
///
/// A caster owns its spells. Spells and effects keep only weak links back to it, except that an ended effect keeps its
/// caster alive until the effects have been cleaned up on the next frame (see KeepAlive).
class ISpellCaster : public ISpellLocation {
public:
    virtual Teams Team() const = 0;
    virtual int Level() const = 0;
    virtual bool IsAllowedToCastSpells() const = 0;
    /// Whether its castable spells fire by themselves.
    virtual bool ShouldAutoCastCastableSpells() const = 0;
    /// The base of heal amounts.
    virtual int MaxHealth() const = 0;
    virtual void OnSpellCast(ISpell& spell) = 0;
    /// Told once per target after each application of one of its effects.
    virtual void OnSpellEffectApplied(const OngoingEffect& effect, ISpellTarget& target) = 0;
    /// A raw attack roll, the base of a nuke.
    virtual int GenerateRandomUnmodifiedAttackDamage() = 0;
    virtual float ModifyAttackDamage(float baseDamage) const = 0;
    virtual int DetermineMinDamage() const = 0;
    virtual int DetermineMaxDamage() const = 0;

    /// Shared ownership of the caster, for an effect that must read it after its owner has let it go; null for a
    /// caster that lives as long as the game does.
    virtual std::shared_ptr<const void> KeepAlive() const { return nullptr; }
};

/// The base of casters that do not fight: relics, perks, couriers, pets, subscriptions and monthly cards. They stand
/// nowhere, are always alive, never take damage and may always cast.
class NonCharacterCaster : public ISpellCaster {
public:
    float RoomPosition() const override { return 0; }
    int RoomIndex() const override { return -1; }
    int EnvironmentIndex() const override { return -1; }
    bool IsAlive() const override { return true; }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

    Teams Team() const override { return Teams::Player; }
    int Level() const override { return 1; }
    bool IsAllowedToCastSpells() const override { return true; }
    bool ShouldAutoCastCastableSpells() const override { return true; }
    int MaxHealth() const override { return 1; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    void OnSpellEffectApplied(const OngoingEffect& /*effect*/, ISpellTarget& /*target*/) override {}
    int GenerateRandomUnmodifiedAttackDamage() override { return 0; }
    float ModifyAttackDamage(float baseDamage) const override { return baseDamage; }
    int DetermineMinDamage() const override { return 0; }
    int DetermineMaxDamage() const override { return 0; }

private:
    /// Never raised.
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game
