/*
 * Takes the place of a unit in spell tests and records what is done to it. A test sets the public
 * fields, which answer what spells ask of a caster or a target, and reads the blows, heals, pushes
 * and effect ids back afterwards. Blows lower the health that decides IsAlive, while heals are
 * only noted.
 */
#pragma once

#include "game/spells/DamageInfo.h"
#include "game/spells/ISpellTarget.h"
#include "game/spells/OngoingEffect.h"

#include <cstdint>
#include <set>
#include <vector>

namespace vusk::game::test {

/// A unit that spells can hit: it stands where the test puts it, keeps the ids it is given and notes every blow,
/// heal and push.
class FakeTarget : public ISpellTarget {
public:
    FakeTarget(Teams team = Teams::Player, int environment = 0, int room = 0, float position = 0.5F)
        : team(team), environment(environment), room(room), position(position) {}

    float RoomPosition() const override { return position; }
    int RoomIndex() const override { return room; }
    int EnvironmentIndex() const override { return environment; }
    bool IsAlive() const override { return health > 0; }
    Event<const DamageInfo&>& Hurt() override { return m_hurt; }

    Teams Team() const override { return team; }
    int Level() const override { return level; }
    bool IsAllowedToCastSpells() const override { return !silenced; }
    // Declines automatic casting, which leaves the moment of a cast to the test.
    bool ShouldAutoCastCastableSpells() const override { return false; }
    int MaxHealth() const override { return maxHealth; }
    void OnSpellCast(ISpell& /*spell*/) override {}
    void OnSpellEffectApplied(const OngoingEffect& /*effect*/, ISpellTarget& /*target*/) override { ++applied; }
    // The roll and both ends of the damage range are one number, so that expected damage can be
    // worked out exactly.
    int GenerateRandomUnmodifiedAttackDamage() override { return attackRoll; }
    float ModifyAttackDamage(float baseDamage) const override { return baseDamage; }
    int DetermineMinDamage() const override { return attackRoll; }
    int DetermineMaxDamage() const override { return attackRoll; }

    // Returns false for an id that is already held, which stays in the set once.
    bool AddOngoingEffect(const OngoingEffect& effect) override { return effects.insert(effect.Id).second; }
    void ClearOngoingEffect(std::uint64_t effectId) override { effects.erase(effectId); }
    bool HasOngoingEffect(std::uint64_t effectId) const override { return effects.contains(effectId); }
    bool IsTargetable() const override { return true; }
    // Pushes add up with their sign, so two opposite ones cancel out.
    void Knockback(float pushInRoomUnits) override { pushed += pushInRoomUnits; }
    // The blow is noted and taken off before Hurt is raised, so listeners see the health that is
    // left. The result tells whether the unit is dead: with 1000 health, a blow of 1000 returns
    // true. Health may go below 0, and a dead unit still notes further blows.
    bool Damage(const DamageInfo& damageInfo) override {
        blows.push_back(damageInfo.Amount());
        health -= damageInfo.Amount();
        m_hurt.Raise(damageInfo);
        return health <= 0;
    }
    void Heal(const DamageInfo& damageInfo) override { heals.push_back(damageInfo.Amount()); }

    Teams team;
    int environment;
    int room;
    float position;
    int level = 1;
    int health = 1000;
    int maxHealth = 100;
    int attackRoll = 10;
    bool silenced = false;
    int applied = 0;
    float pushed = 0;
    std::set<std::uint64_t> effects;
    std::vector<int> blows;
    std::vector<int> heals;

private:
    Event<const DamageInfo&> m_hurt;
};

} // namespace vusk::game::test
