#pragma once

#include "game/spells/ISpellCaster.h"

#include <cstdint>
#include <memory>

namespace vusk::game {

class DamageInfo;
class OngoingEffect;

/// A caster that spells can hit. It keeps the ids of the lasting effects on it, never the effects themselves, and
/// reads them from `CharacterEffectManager`; an id whose effect has ended is simply skipped until it is cleared.
class ISpellTarget : public ISpellCaster {
public:
    /// False when it refuses the effect (already carried, or a stun while immune).
    virtual bool AddOngoingEffect(const OngoingEffect& effect) = 0;
    virtual void ClearOngoingEffect(std::uint64_t effectId) = 0;
    virtual bool HasOngoingEffect(std::uint64_t effectId) const = 0;
    /// Whether a tap may pick it.
    virtual bool IsTargetable() const = 0;
    /// Pushes it back by that many rooms.
    virtual void Knockback(float pushInRoomUnits) = 0;
    /// True only when the blow killed it for good.
    virtual bool Damage(const DamageInfo& damageInfo) = 0;
    virtual void Heal(const DamageInfo& damageInfo) = 0;
};

/// A target drawn with animations: the raid's views call these.
class IAnimatedUnit : public ISpellTarget {
public:
    virtual float HealthRatio() const = 0;
    /// The attack animation has ended.
    virtual void ResetAttack() = 0;
    /// The attack animation reached its hit frame.
    virtual void HandleAnimDealDamage() = 0;
    virtual void HandleAnimDeathComplete() = 0;
    /// The player poked it.
    virtual void OnTap() = 0;
};

} // namespace vusk::game
