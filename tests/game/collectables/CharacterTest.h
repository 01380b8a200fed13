/*
 * Supplies the fixture for tests of a single character: small in-memory tables, an effect registry
 * spawned in the scene, and helpers to make units and put effects on them. The constructor builds
 * the tables first, Unit makes characters that share them, and Begin looks effects up in the same
 * tables by id, so an effect must have a row here before a test can start it.
 */
#pragma once

#include "game/RegisterTypes.h"
#include "game/app/data/DataLoaders.h"
#include "game/collectables/characters/Character.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gmock/gmock.h>

namespace vusk::game {

/// A unit that counts its own attacks.
class TestUnit final : public Character {
public:
    using Character::Character;

    Teams Team() const override { return m_team; }
    void SetTeam(Teams team) { m_team = team; }

    int attacks = 0;

protected:
    // Only counts, so `attacks` tells how many strikes got past the checks made before damage is
    // dealt, such as the miss chance.
    void DealDamage() override { ++attacks; }

private:
    Teams m_team = Teams::Player;
};

/// Units made from small tables, with an effect registry in the scene.
class CharacterTest : public test::EngineTest {
protected:
    CharacterTest() {
        // Both sets of types are registered before Spawn, which creates the registry component
        // from its name in the text.
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_registry = Spawn("{CharacterEffectManager: {}}").GetComponent<CharacterEffectManager>();
        auto tables = std::make_shared<CharacterTables>();
        // Only levels 1 and 2 have rows, so keep test units within them, whatever their maxLevel.
        tables->levels = Table<CharacterLevelDatabase>("CharacterLevelDatabase", R"(
            - {monsterLevel: 1, nextLevelCostCommon: 2, nextLevelCostRare: 3}
            - {monsterLevel: 2, healthMultiplier: 1.5, damageMinMultiplier: 2, damageMaxMultipler: 2}
            )");
        // Health multipliers are added to 1: sturdy turns 100 into 150. The shield halves spell
        // damage, and the curse turns a quarter of a heal into damage.
        tables->spellEffects = Table<SpellEffectDatabase>("SpellEffectDatabase", R"(
            - {spellEffectId: sturdy, baseHealthMultiplier: 0.5}
            - {spellEffectId: faint, baseHealthMultiplier: 0.0005}
            - {spellEffectId: shield, spellShield: 0.5}
            - {spellEffectId: curse, curse: 0.25}
            - {spellEffectId: hush, silence: true}
            - {spellEffectId: stun, stunDurationSeconds: 2}
            - {spellEffectId: crawl, movementSpeedMultiplier: -0.99}
            - {spellEffectId: weary, attackCooldownMultiplier: 2}
            - {spellEffectId: blind, missChance: 100}
            )");
        m_tables = tables;
    }

    static std::shared_ptr<const CharacterDefinition> Row(std::string_view yaml) {
        return std::make_shared<CharacterDefinition>(
            engine::ReadValue<CharacterDefinition>(engine::ContentValue::Parse(yaml, "row")));
    }

    std::shared_ptr<TestUnit> Unit(std::string_view row = "{monsterId: grunt, maxLevel: 5, baseHealth: 100}",
                                   int level = 1) {
        return Character::Make<TestUnit>(m_tables, Row(row), level);
    }

    /// Starts a lasting effect of that row on the unit, cast by `caster` (the unit itself by default).
    std::shared_ptr<OngoingEffect> Begin(Character& target, std::string_view effectId, ISpellCaster* caster = nullptr) {
        auto effect = std::make_shared<OngoingEffect>();
        effect->Id = m_registry->TakeNextOngoingEffectId();
        // The id must be one of the rows in the constructor, because the definition is used at
        // once to set IsStun.
        effect->Definition = m_tables->spellEffects->GetDefinitionByStringId(effectId);
        effect->DurationSeconds = 10;
        effect->Caster = caster ? caster : &target;
        effect->IsStun = effect->Definition->IsStun();
        // The effect is registered before the unit gets it. The unit may refuse it, for instance a
        // stun during immunity, and the effect is still returned, so a test that cares should ask
        // HasOngoingEffect.
        m_registry->AddOngoingEffect(effect);
        target.AddOngoingEffect(*effect);
        return effect;
    }

    std::shared_ptr<const CharacterTables> m_tables;
    engine::Ref<CharacterEffectManager> m_registry;
};

} // namespace vusk::game
