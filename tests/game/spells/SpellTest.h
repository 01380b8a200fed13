#pragma once

#include "game/RegisterTypes.h"
#include "game/app/time/TimeManager.h"
#include "game/collectables/characters/CharacterTables.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/Spell.h"
#include "game/spells/SpellFactory.h"
#include "game/spells/SpellFakes.h"
#include "game/spells/StatusAilmentManager.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gtest/gtest.h>

namespace vusk::game::test {

/// Spells made from rows written in the test, cast by fakes, with the registry of lasting effects and the ailment
/// ticker running.
class SpellTest : public vusk::test::EngineTest {
public:
    SpellTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_registry = Spawn("{CharacterEffectManager: {}}").GetComponent<CharacterEffectManager>();
        m_ailments = Spawn("{StatusAilmentManager: {}}").GetComponent<StatusAilmentManager>();
    }

    /// Rows as YAML lists.
    void Rows(std::string_view spells, std::string_view effects) {
        auto tables = std::make_shared<CharacterTables>();
        auto spellRows = std::make_shared<SpellDatabase>();
        spellRows->ReadRows("spells", engine::ContentValue::Parse(spells, "spells"));
        auto effectRows = std::make_shared<SpellEffectDatabase>();
        effectRows->ReadRows("effects", engine::ContentValue::Parse(effects, "effects"));
        tables->spells = spellRows;
        tables->spellEffects = effectRows;
        m_tables = tables;
    }

    std::shared_ptr<Spell> Make(ISpellCaster& caster, std::string_view id) {
        auto spell = std::dynamic_pointer_cast<Spell>(SpellFactory::Create(caster, id, m_tables.get()));
        EXPECT_TRUE(spell) << id;
        return spell;
    }

    /// Moves the clock and the spell by one step, then lets the registry clean up as its frame would.
    void Step(Spell& spell, double seconds) {
        m_clock->Advance(seconds);
        TimeManager::Instance().CacheTime();
        spell.UpdateTime(seconds);
        m_ailments->UpdateTime(seconds);
        m_registry->CleanUpRemovedEffects();
    }

    std::shared_ptr<const CharacterTables> m_tables;
    engine::Ref<CharacterEffectManager> m_registry;
    engine::Ref<StatusAilmentManager> m_ailments;
};

} // namespace vusk::game::test
