#include "game/spells/descriptions/SpellFormatter.h"

#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/spells/ISpellCaster.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/localisation/Localisation.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

/// A caster that does not fight, of any level, health and damage.
class TestCaster final : public NonCharacterCaster {
public:
    int Level() const override { return level; }
    int MaxHealth() const override { return maxHealth; }
    int DetermineMinDamage() const override { return minDamage; }

    int level = 1;
    int maxHealth = 200;
    int minDamage = 50;
};

constexpr std::string_view ALL_SLOTS = "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}";

/// The character manager's tables, with effects that grow by half their value and a tenth of their duration a level.
class SpellFormatterTest : public test::EngineTest, public IManagerCollection {
protected:
    SpellFormatterTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
        ManagerCollection::SetCollection(*this);
        engine::Node& node = engine::Node::Create("Asleep", &m_managers);
        node.SetActive(false);
        m_characters = &node.AddComponent<CharacterManager>();

        auto tables = std::make_shared<CharacterTables>();
        tables->spellEffects = Table<SpellEffectDatabase>("SpellEffectDatabase", R"(
            - {spellEffectId: slow, movementSpeedMultiplier: -0.3, levelMultiplier: 0.5, durationSeconds: 10,
               durationLevelMultiplier: 0.1, delayTimeSeconds: 1.5}
            - {spellEffectId: mend, heal: 0.2, levelMultiplier: 0.5}
            - {spellEffectId: smite, nuke: 2, levelMultiplier: 0.5}
            - {spellEffectId: daze, stunDurationSeconds: 2, levelMultiplier: 0.5}
            - {spellEffectId: rally, globalPassiveMultiplier: 0.27}
            - {spellEffectId: lift, globalPassiveMultiplier: 0.35, levelMultiplier: 1}
            - {spellEffectId: pinch, stealMultiplier: 0.4, levelMultiplier: 1}
            )");
        tables->spells = Table<SpellDatabase>("SpellDatabase", R"(
            - {spellId: frost, cooldownSeconds: 90, spellEffectId1: slow, spellEffectId2: mend}
            - {spellId: hex, cooldownSeconds: 120, spellEffectId1: nowhere, spellEffectId2: missing}
            - {spellId: bolt, cooldownSeconds: 30, spellEffectId1: smite, spellEffectId2: daze}
            - {spellId: cheer, cooldownSeconds: 60, spellEffectId1: rally, spellEffectId2: lift}
            - {spellId: grab, cooldownSeconds: 60, spellEffectId1: pinch}
            )");
        m_characters->UseTables(tables);
        Vorlan::Localisation::Initialise();
    }

    template <class T>
    static std::shared_ptr<const T> Table(std::string name, std::string_view rows) {
        auto table = std::make_shared<T>();
        table->ReadRows(name, engine::ContentValue::Parse(rows, name));
        return table;
    }

    const SpellDefinition* Spell(std::string_view id) const {
        return m_characters->Tables()->spells->GetDefinitionByStringId(id).get();
    }

    std::string Describe(std::string_view spell, int level, int precision = 1, bool relic = false) {
        m_caster.level = level;
        return SpellFormatter::GetSpellDescription(m_caster, Spell(spell), ALL_SLOTS, -1, precision, 2, 0, -1, relic);
    }

    engine::Component* GetManager(const std::type_info& type) const override {
        for (auto* manager : m_managers.GetComponentsInChildren<engine::Component>(engine::Search::All)) {
            if (typeid(*manager) == type) {
                return manager;
            }
        }
        return nullptr;
    }

    engine::Node& m_managers = engine::Node::Create("Managers");
    CharacterManager* m_characters = nullptr;
    TestCaster m_caster;
};

TEST_F(SpellFormatterTest, EveryPlaceholderCarriesTheNumbersOfTheCastersLevel) {
    struct Case {
        std::string_view spell;
        int level;
        std::string_view text;
    };
    // A slowing factor shows without its sign; a heal is health, a nuke damage, a stun a duration. Passive boosts go
    // down to a tenth, 0.7 included; a steal is not levelled; a cool-down of whole minutes has no decimals.
    for (const auto& [spell, level, text] : std::initializer_list<Case>{
             {"frost", 1, "30|0.30|10.0s|1.5s|4,000|40|0.0s|0.0s|1m 30.0s"},
             {"frost", 3, "60|0.60|12.0s|1.5s|8,000|80|0.0s|0.0s|1m 30.0s"},
             {"frost", 5, "90|0.90|14.0s|1.5s|12,000|120|0.0s|0.0s|1m 30.0s"},
             {"bolt", 1, "10,000|100|0.0s|0.0s|3m 20.0s|2.0s|0.0s|0.0s|30.0s"},
             {"bolt", 3, "20,000|200|0.0s|0.0s|6m 40.0s|4.0s|0.0s|0.0s|30.0s"},
             {"cheer", 1, "20|0.20|0.0s|0.0s|30|0.30|0.0s|0.0s|1m 0s"},
             {"cheer", 2, "20|0.20|0.0s|0.0s|70|0.70|0.0s|0.0s|1m 0s"},
             {"grab", 4, "40|0.40|0.0s|0.0s|||||1m 0s"},
         }) {
        EXPECT_EQ(Describe(spell, level), text) << spell << " at level " << level;
    }
}

TEST_F(SpellFormatterTest, WhatIsMissingShowsAsNothingAndABrokenTextAsItIs) {
    EXPECT_EQ(Describe("hex", 1), "||||||||2m 0s");
    TakeErrors();
    m_caster.level = 1;
    EXPECT_EQ(SpellFormatter::GetSpellDescription(m_caster, nullptr, ALL_SLOTS, -1, 1, 2, 0, -1, false), "-");
    EXPECT_EQ(
        SpellFormatter::GetSpellDescription(m_caster, Spell("frost"), "Slows {0}% for {9}", -1, 1, 2, 0, -1, false),
        "Slows {0}% for {9}");
    EXPECT_EQ(SpellFormatter::GetSpellDescription(m_caster, Spell("frost"), "{2} and {6}", 4, 0, 2, 0, -1, false),
              "4s and 4s");
}

TEST_F(SpellFormatterTest, ARelicNamesTheLocationsItsSpellReachesAtItsLevel) {
    for (const auto& [level, locations] : std::initializer_list<std::pair<int, std::string_view>>{
             {1, "1"}, {2, "1"}, {3, "1, 2"}, {5, "1, 2, 3"}, {7, "1, 2, 3, 4"}}) {
        m_caster.level = level;
        EXPECT_EQ(SpellFormatter::GetSpellDescription(m_caster, Spell("frost"), "{1} / {0}", -1, 1, 2, 0, -1, true),
                  std::string(locations) + " / " + std::to_string(30 + 15 * (level - 1)))
            << level;
    }
}

} // namespace
} // namespace vusk::game
