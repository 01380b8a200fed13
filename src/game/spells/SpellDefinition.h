#pragma once

#include "game/app/data/Database.h"
#include "game/spells/SpellTypes.h"

namespace vusk::game {

/// One spell: when it fires, how likely it succeeds, how long it cools down, where and whom it aims at, how it stacks,
/// chains and splashes, and the one or two effects it starts. A row with nothing set is the spell that does nothing.
class SpellDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<SpellDefinition>& type);

    std::string ID() const override { return m_spellId; }
    /// The same without a copy, for what looks the row up on every frame.
    const std::string& Identifier() const { return m_spellId; }
    SpellTargetType TargetType() const { return m_targetType; }
    SpellTargetLocation TargetLocation() const { return m_targetLocation; }
    SpellTargeting Targeting() const { return m_target; }
    SpellCastTrigger CastTrigger() const { return m_trigger; }
    /// 0 to 1: a cast succeeds when a draw from [0, 1] is at most this.
    float SuccessChance() const { return m_chance; }
    float CooldownSeconds() const { return m_cooldownSeconds; }
    /// How many of one of its effects a target may carry; below 1 counts as 1.
    int Stacking() const { return m_stackingMax; }
    /// 0 to 100: the chance that each target of a beginning effect starts a chain.
    float ChanceToChain() const { return m_chainingChance; }
    const std::string& Effect1() const { return m_spellEffectId1; }
    const std::string& Effect2() const { return m_spellEffectId2; }
    /// In rooms; above 0 the spell hits the units around its target in place of the target.
    float SplashDistance() const { return m_splashDistance; }

private:
    std::string m_spellId;
    SpellTargetType m_targetType = SpellTargetType::None;
    SpellTargetLocation m_targetLocation = SpellTargetLocation::None;
    SpellTargeting m_target = SpellTargeting::None;
    SpellCastTrigger m_trigger = SpellCastTrigger::None;
    float m_chance = 0;
    float m_cooldownSeconds = 0;
    int m_stackingMax = 0;
    float m_chainingChance = 0;
    std::string m_spellEffectId1;
    std::string m_spellEffectId2;
    float m_splashDistance = 0;
};

using SpellDatabase = SerializableDatabase<SpellDefinition>;

} // namespace vusk::game
