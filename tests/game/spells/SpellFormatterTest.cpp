/*
 * Checks the texts that describe spells, from single placeholders up to the full descriptions that
 * the screens show. The fixture acts as the manager collection itself, so look-ups reach the
 * CharacterManager it holds, which is filled with small tables. Most tests set the caster's level,
 * format a spell and compare the whole string. The last two load the game's own tables and look
 * for numbers or patterns that would read badly. The level lives in the shared m_caster, so it has
 * to be set before a description is made.
 */
#include "game/spells/descriptions/SpellFormatter.h"

#include "engine/device/MemoryPreferences.h"
#include "game/RegisterTypes.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Character.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/economy/level/PlayerLevelDefinition.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/ISpellCaster.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellScaling.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/localisation/Localisation.h"

#include <gmock/gmock.h>
#include <regex>

namespace vusk::game {
namespace {

/// A caster that does not fight, of any level, health and damage.
class TestCaster final : public NonCharacterCaster {
public:
    int Level() const override { return level; }
    int MaxHealth() const override { return maxHealth; }
    int DetermineMinDamage() const override { return minDamage; }

    int level = 1;
    // Of this health a heal of 0.2 shows as 40, and with the damage below a nuke of 2 shows as
    // 100.
    int maxHealth = 200;
    int minDamage = 50;
};

/// A monster that never fights.
class TestUnit final : public Character {
public:
    using Character::Character;

    Teams Team() const override { return Teams::Player; }

protected:
    void DealDamage() override {}
};

// Bars keep the slots apart, so that a result can be compared or split slot by slot. Slots 0 to 3
// belong to the first effect and 4 to 7 to the second: value as a percentage, plain value,
// duration and delay. Slot 8 is the spell's cool-down.
constexpr std::string_view ALL_SLOTS = "{0}|{1}|{2}|{3}|{4}|{5}|{6}|{7}|{8}";

/// The character manager's tables, with effects that grow by half their value and a tenth of their duration a level.
class SpellFormatterTest : public test::EngineTest, public IManagerCollection {
protected:
    SpellFormatterTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_engine->Provide<engine::IPreferences>(std::make_shared<engine::MemoryPreferences>());
        // Set before the CharacterManager is made, so that look-ups from then on are answered by
        // GetManager below.
        ManagerCollection::SetCollection(*this);
        engine::Node& node = engine::Node::Create("Asleep", &m_managers);
        node.SetActive(false);
        m_characters = &node.AddComponent<CharacterManager>();

        auto tables = std::make_shared<CharacterTables>();
        // Growth counts from level 1: at level 3 slow has a value of 0.3 × (1 + 0.5 × 2) = 0.6 and
        // a duration of 10 × (1 + 0.1 × 2) = 12 seconds, while its delay stays at 1.5.
        tables->spellEffects = Table<SpellEffectDatabase>("SpellEffectDatabase", R"(
            - {spellEffectId: slow, movementSpeedMultiplier: -0.3, levelMultiplier: 0.5, durationSeconds: 10,
               durationLevelMultiplier: 0.1, delayTimeSeconds: 1.5}
            - {spellEffectId: mend, heal: 0.2, levelMultiplier: 0.5}
            - {spellEffectId: smite, nuke: 2, levelMultiplier: 0.5}
            - {spellEffectId: daze, stunDurationSeconds: 2, levelMultiplier: 0.5}
            - {spellEffectId: rally, globalPassiveMultiplier: 0.27}
            - {spellEffectId: lift, globalPassiveMultiplier: 0.35, levelMultiplier: 1}
            - {spellEffectId: pinch, stealMultiplier: 0.4, levelMultiplier: 1}
            - {spellEffectId: tithe, goldProductionMultiplier: 0.1, roomScaling: true}
            - {spellEffectId: might, attackDamageMultiplier: 0.5}
            - {spellEffectId: zeal, globalPassiveMultiplier: 1}
            - {spellEffectId: surge, nuke: 2, customScaleId: curve}
            )");
        // The two effects that hex names have no row above, which makes it the spell for the
        // missing case.
        tables->spells = Table<SpellDatabase>("SpellDatabase", R"(
            - {spellId: frost, cooldownSeconds: 90, spellEffectId1: slow, spellEffectId2: mend}
            - {spellId: hex, cooldownSeconds: 120, spellEffectId1: nowhere, spellEffectId2: missing}
            - {spellId: bolt, cooldownSeconds: 30, spellEffectId1: smite, spellEffectId2: daze}
            - {spellId: cheer, cooldownSeconds: 60, spellEffectId1: rally, spellEffectId2: lift}
            - {spellId: grab, cooldownSeconds: 60, spellEffectId1: pinch}
            - {spellId: toll, cooldownSeconds: 60, spellEffectId1: tithe}
            - {spellId: aura, spellEffectId1: might}
            - {spellId: surge, cooldownSeconds: 30, spellEffectId1: surge}
            )");
        // The curve is read by level: 0 at level 0, 1 at level 1 and 1.5 at level 2, with no entry
        // beyond.
        tables->scales = Table<ScaleDatabase>("ScaleDatabase", "- {id: curve, scale: [0, 1, 1.5]}");
        tables->levels = Table<CharacterLevelDatabase>("CharacterLevelDatabase", "- {monsterLevel: 1}");
        m_characters->UseTables(tables);
        // Only these keys get a text here; other spells are described by passing the text in,
        // mostly ALL_SLOTS.
        Write("strings/zz/en.yaml", R"(
SPELL_DESC_FROST: "{0}% {1} for {2}, then {6}, every {8}"
SPELL_DESC_TOLL: "{0}% {1}"
PERK_10_DESC: "Perk {1} for {2}"
)");
        Vorlan::Localisation::Initialise();
    }

    // The plain pointer does not keep the row alive, so it is good only while the tables hold that
    // row.
    const SpellDefinition* Spell(std::string_view id) const {
        return m_characters->Tables()->spells->GetDefinitionByStringId(id).get();
    }

    // Leaves the caster at the given level after the call. The first -1 stands for no duration in
    // place of the effects' own; precision is the number of decimals on durations, and the 2 and 0
    // after it are those of values and percentages.
    std::string Describe(std::string_view spell, int level, int precision = 1, bool relic = false) {
        m_caster.level = level;
        return SpellFormatter::GetSpellDescription(m_caster, Spell(spell), ALL_SLOTS, -1, precision, 2, 0, -1, relic);
    }

    // Searches the tree below m_managers, so a manager counts as present once its component hangs
    // there.
    engine::Component* GetManager(const std::type_info& type) const override { return FindInTree(m_managers, type); }

    engine::Node& m_managers = engine::Node::Create("Managers");
    CharacterManager* m_characters = nullptr;
    TestCaster m_caster;
};

// The stun of bolt is a value in seconds, so its percentage slot holds 2 × 100 = 200 seconds,
// written 3m 20.0s. For cheer, 0.27 and 0.35 go down to 0.20 and 0.30, and at level 2 lift gives
// 0.35 × 2 = 0.70. The curve takes surge from 2 × 50 = 100 to 150 at level 2. A spell with one
// effect leaves slots 4 to 7 empty, not 0.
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
             {"surge", 1, "10,000|100|0.0s|0.0s|||||30.0s"},
             {"surge", 2, "15,000|150|0.0s|0.0s|||||30.0s"},
         }) {
        EXPECT_EQ(Describe(spell, level), text) << spell << " at level " << level;
    }
}

TEST_F(SpellFormatterTest, DurationsTakeTheMarksOfTheLanguageLikeTheOtherNumbers) {
    Vorlan::Localisation::SetLanguage("German");
    // The same numbers as frost at level 1 in English: only the decimal and thousands marks
    // change, and the units stay.
    EXPECT_EQ(Describe("frost", 1), "30|0,30|10,0s|1,5s|4.000|40|0,0s|0,0s|1m 30,0s");
}

TEST_F(SpellFormatterTest, AnEffectGrowsByItsCurveAndToNothingPastItsEnd) {
    const auto& effects = *m_characters->Tables()->spellEffects;
    const auto surge = effects.GetDefinitionByStringId("surge");
    EXPECT_FLOAT_EQ(SpellScaling::CalculateLevelMultiplier(*surge, 2), 1.5F);
    // Level 3 lies past the last entry, and the last value of 1.5 is not carried on.
    EXPECT_FLOAT_EQ(SpellScaling::CalculateLevelMultiplier(*surge, 3), 0);
    // A power taken to a missing level leaves the value at 1, a factor at 0.
    const auto power = engine::ReadValue<SpellEffectDefinition>(
        engine::ContentValue::Parse("{spellEffectId: p, customScaleId: curve, levelToThePowerOfLevel: 1}", "row"));
    // The curve gives 0 at level 3 in both rows: 3 to the power of 0 is 1, while 3 × 0 is 0.
    EXPECT_FLOAT_EQ(SpellScaling::LevelledMultiply(3, power, 3, 1), 1);
    EXPECT_FLOAT_EQ(SpellScaling::LevelledMultiply(3, *surge, 3, 1), 0);
}

TEST_F(SpellFormatterTest, WhatIsMissingShowsAsNothingAndABrokenTextAsItIs) {
    // Each unknown effect leaves its four slots empty, and the spell's own cool-down still shows.
    EXPECT_EQ(Describe("hex", 1), "||||||||2m 0s");
    TakeErrors();
    m_caster.level = 1;
    // Without a spell the whole text gives way to a dash.
    EXPECT_EQ(SpellFormatter::GetSpellDescription(m_caster, nullptr, ALL_SLOTS, -1, 1, 2, 0, -1, false), "-");
    // Slot 9 is one past the last, so the text comes back whole, with even {0} left unfilled.
    EXPECT_EQ(
        SpellFormatter::GetSpellDescription(m_caster, Spell("frost"), "Slows {0}% for {9}", -1, 1, 2, 0, -1, false),
        "Slows {0}% for {9}");
    // The duration of 4 replaces both the 10 seconds of slow and the 0 of mend, and a precision of
    // 0 drops the decimals.
    EXPECT_EQ(SpellFormatter::GetSpellDescription(m_caster, Spell("frost"), "{2} and {6}", 4, 0, 2, 0, -1, false),
              "4s and 4s");
}

TEST_F(SpellFormatterTest, ARelicNamesTheLocationsItsSpellReachesAtItsLevel) {
    for (const auto& [level, locations] : std::initializer_list<std::pair<int, std::string_view>>{
             {1, "1"}, {2, "1"}, {3, "1, 2"}, {5, "1, 2, 3"}, {7, "1, 2, 3, 4"}}) {
        m_caster.level = level;
        // For a relic, slot 1 holds the list of locations in place of the value, while slot 0
        // keeps the percentage: 30 at level 1 and 15 more for each level, so 60 at level 3.
        EXPECT_EQ(SpellFormatter::GetSpellDescription(m_caster, Spell("frost"), "{1} / {0}", -1, 1, 2, 0, -1, true),
                  std::string(locations) + " / " + std::to_string(30 + 15 * (level - 1)))
            << level;
    }
}

TEST_F(SpellFormatterTest, EachKindOfDescriptionTakesItsOwnTextAndPrecisions) {
    using namespace LocalisationStrings;
    const SpellDefinition* frost = Spell("frost");
    // At level 3 frost has 60%, 0.6 and 12 seconds; its second effect has no duration, which is
    // why slot 6 reads as 0 below unless a duration is passed in.
    m_caster.level = 3;
    // The callers' precisions serve one place further along for spells and perks, but not for couriers and relics.
    EXPECT_EQ(GetFullSpellDescription(m_caster, frost, -1, 0, 1), "60% 0.6 for 12s, then 0s, every 1m 30s");
    // Perk keys count from 1, so index 9 takes PERK_10_DESC, and the 3 passed in replaces the
    // spell's 12 seconds.
    EXPECT_EQ(GetFullPerkDescription(m_caster, 9, frost, 3, 1, 2), "Perk 0.60 for 3.0s");
    EXPECT_EQ(GetFullCourierSpellDescription(m_caster, frost, -1, 1, 2, -1), "60% 0.6 for 12s, then 0s, every 1m 30s");
    // The relic text gets the locations 1 and 2 where the other kinds show 0.6.
    EXPECT_EQ(GetArtifactSpellDescription(m_caster, frost, -1, 2, 0), "60% 1, 2 for 12.0s, then 0.0s, every 1m 30.0s");
    // Cards and traps keep a decimal on durations, two on values and none on percentages.
    EXPECT_EQ(GetFullTrapSpellDescription(m_caster, frost, -1), "60% 0.60 for 12.0s, then 0.0s, every 1m 30.0s");
    // The 5 replaces the duration of both effects, so slot 6 reads 5.0s where the trap's text has
    // 0.0s.
    EXPECT_EQ(GetFullSpellCardSpellDescription(m_caster, frost, 5, 9), "60% 0.60 for 5.0s, then 5.0s, every 1m 30.0s");
    EXPECT_EQ(GetFullTrapSpellDescription(m_caster, nullptr, -1), "-");
}

TEST_F(SpellFormatterTest, ACourierCountsTheRoomsItIsToldOf) {
    for (const auto& [rooms, text] :
         std::initializer_list<std::pair<int, std::string_view>>{{1, "10% 0.1"}, {4, "40% 0.4"}, {12, "120% 1.2"}}) {
        // The effect of toll has roomScaling, so its 0.1 is multiplied by the number of rooms: 4
        // give 0.4, and 12 give 1.2, with no stop at 100%.
        EXPECT_EQ(LocalisationStrings::GetFullCourierSpellDescription(m_caster, Spell("toll"), -1, 1, 0, rooms), text)
            << rooms;
    }
}

TEST_F(SpellFormatterTest, AnOwnableMonsterShowsItsPassiveWithTheBoostItCarries) {
    const auto registry = Spawn("{CharacterEffectManager: {}}").GetComponent<CharacterEffectManager>();
    const auto& tables = m_characters->Tables();
    // Makes two units that differ only in canBeOwned, each carrying the same kind of boost.
    const auto unit = [&](bool owned) {
        const auto row = std::make_shared<CharacterDefinition>(engine::ReadValue<CharacterDefinition>(
            engine::ContentValue::Parse(std::string("{monsterId: imp, maxLevel: 5, baseHealth: 100, passiveId: aura, "
                                                    "canBeOwned: ") +
                                            (owned ? "true}" : "false}"),
                                        "row")));
        auto made = Character::Make<TestUnit>(tables, row, 1);
        auto boost = std::make_shared<OngoingEffect>();
        // Registry and unit must know the boost by one id, so it is taken from the registry before
        // the effect is added to both.
        boost->Id = registry->TakeNextOngoingEffectId();
        boost->Definition = tables->spellEffects->GetDefinitionByStringId("zeal");
        boost->DurationSeconds = 10;
        boost->Caster = made.get();
        registry->AddOngoingEffect(boost);
        made->AddOngoingEffect(*boost);
        return made;
    };
    const auto describe = [&](const Character& caster) {
        return SpellFormatter::GetSpellDescription(caster, Spell("aura"), "{0} {1}", -1, 1, 2, 0, -1, false);
    };
    // zeal adds 1 to a multiplier of 1, so the 0.5 of might doubles to 1 for the ownable unit. The
    // other shows the plain 0.5, although it carries the boost too.
    EXPECT_EQ(describe(*unit(true)), "100 1");
    EXPECT_EQ(describe(*unit(false)), "50 0.50");
}

// A text that shows a number its spell does not have would read "0" or nothing on screen.
TEST_F(SpellFormatterTest, TheGamesSpellTextsShowOnlyNumbersTheirSpellsHave) {
    ResourceDataLoader content;
    // Loads the game's own tables into the manager, so the references below must be taken after
    // this call.
    m_characters->LoadData(content);
    const auto& tables = *m_characters->Tables();
    ASSERT_TRUE(tables.spells && tables.spellEffects);
    // Captures the slot number, whether the brace closes at once or a comma or colon with a format
    // follows.
    const std::regex placeholder(R"(\{(\d+)[,:}])");
    for (const auto& spell : *tables.spells) {
        const std::string key = LocalisationStrings::GetSpellDescription(spell->ID());
        if (!Vorlan::Localisation::HasKey(key)) {
            continue;
        }
        // The regex iterators point into this string, so it needs a name and has to outlive the
        // loop.
        const std::string text = Vorlan::Localisation::Translate(key);
        for (auto match = std::sregex_iterator(text.begin(), text.end(), placeholder); match != std::sregex_iterator();
             ++match) {
            const int slot = std::stoi((*match)[1]);
            // The cool-down belongs to the spell and not to an effect, so there is no effect row
            // to look up.
            if (slot == SpellFormatter::SpellCooldown) {
                continue;
            }
            ASSERT_LT(slot, SpellFormatter::PARAMETER_COUNT) << key;
            const std::string& effectId =
                slot < SpellFormatter::Effect2ValueFormatted ? spell->Effect1() : spell->Effect2();
            const auto effect = tables.spellEffects->GetDefinitionByStringId(effectId, false);
            ASSERT_TRUE(effect) << key << " shows {" << slot << "} of an effect that does not exist";
            // Each effect has four slots with its value in the first two: slot 5 gives 5 % 4 = 1,
            // a value, and slot 6 gives 2, a time. Times may be 0 in this test.
            const bool isValue = slot % 4 < 2;
            EXPECT_TRUE(!isValue || SpellFormatter::GetSpellEffectValue(m_caster, *effect, 1) != 0)
                << key << " shows {" << slot << "}, which " << effectId << " leaves at 0";
        }
    }
}

// Every text the game shows for a spell, as the screen that shows it fills it in, at every level and in each language:
// a unit written twice ("1.5s s"), a placeholder left raw or a number that its spell leaves at 0 reads as a fault on
// screen.
TEST_F(SpellFormatterTest, TheGamesSpellTextsReadRightAtEveryLevelInEveryLanguage) {
    using namespace LocalisationStrings;
    ResourceDataLoader content;
    m_characters->LoadData(content);
    const auto& tables = *m_characters->Tables();
    ASSERT_TRUE(tables.spells && tables.levels);
    const auto perks = content.Load<PlayerLevelDatabase>("Data/PlayerLevelDatabase");
    ASSERT_TRUE(perks);

    const std::regex placeholder(R"(\{(\d+)[,:}])");
    const std::regex rawPlaceholder(R"(\{\d)");
    // Finds a digit with its unit followed by a unit that stands as a whole word: "1.5s s"
    // matches, while "1.5s slow" does not, because of the closing word boundary.
    const std::regex doubledUnit(R"(\d[sm]\s?(s|sec|Sek)\b)");
    // Matches an empty slot as well as 0, 0.00 and 0.0s, with commas allowed for German. Any other
    // digit, as in 0.30 or 10s, prevents a match.
    const std::regex zero(R"(^[0.,]*s?$)");

    struct Text {
        std::string key;
        // Null when a perk names a spell that is not in the table; the checks on slots are then
        // skipped.
        const SpellDefinition* spell;
        // Kept with the text because the shared caster has moved on by the time the text is
        // checked, and has to be set back to this level.
        int level;
        std::string shown;
    };
    // A monster's page shows its spell up to one level past the highest monster's; the rows above are the heroes'.
    int highestShown = 0;
    for (const auto& row : *tables.characters) {
        // With 5 as the highest maximum level of an ownable monster, this ends at 6.
        highestShown = row->CanBeOwned() ? std::max(highestShown, row->MaxLevel() + 1) : highestShown;
    }
    // Without an ownable row the highest level would stay at 0, and the loop over levels would
    // check nothing.
    ASSERT_GT(highestShown, 1);
    // Has to be called again after each change of language, since the shown strings are already
    // translated when they are stored.
    const auto texts = [&] {
        std::vector<Text> all;
        for (const auto& spell : *tables.spells) {
            if (!Vorlan::Localisation::HasKey(GetSpellDescription(spell->ID()))) {
                continue;
            }
            for (int level = 1; level <= highestShown; ++level) {
                m_caster.level = level;
                const std::string& id = spell->ID();
                std::string shown;
                // The prefix of the id picks the helper, and with it the precisions and any
                // special slots. An id with none of these prefixes is shown as an ordinary spell.
                if (id.starts_with("trap_")) {
                    shown = GetFullTrapSpellDescription(m_caster, spell.get(), -1);
                } else if (id.starts_with("card_")) {
                    shown = GetFullSpellCardSpellDescription(m_caster, spell.get(), -1, -1);
                } else if (id.starts_with("relic_shard_")) {
                    shown = GetArtifactSpellDescription(m_caster, spell.get(), -1, 2, 0);
                } else if (id.starts_with("passive_")) {
                    shown = GetFullSpellDescription(m_caster, spell.get(), -1, 2, 2);
                } else {
                    shown = GetFullSpellDescription(m_caster, spell.get(), -1, 2, 0);
                }
                all.push_back({GetSpellDescription(spell->ID()), spell.get(), level, shown});
            }
        }
        int perkIndex = 0;
        for (const auto& row : *perks) {
            // Perks are numbered over the rows that have a spell: if only rows 2 and 5 have one,
            // they are perks 0 and 1. The index must therefore not move for a row that is passed
            // over.
            if (row->SpellID().empty()) {
                continue;
            }
            const SpellDefinition* spell = tables.spells->GetDefinitionByStringId(row->SpellID()).get();
            // An EXPECT, since an ASSERT of gtest cannot be used in a function that returns a
            // value; the loop goes on with a null spell.
            EXPECT_TRUE(spell) << "perk " << perkIndex << " casts " << row->SpellID();
            // A perk is described at the one level its row gives, not at each level up to the
            // highest.
            m_caster.level = row->SpellLevel();
            all.push_back({GetPerkDescription(perkIndex), spell, row->SpellLevel(),
                           GetFullPerkDescription(m_caster, perkIndex, spell, -1, 2, 0)});
            ++perkIndex;
        }
        return all;
    };

    for (const std::string_view language : {"German", "English"}) {
        Vorlan::Localisation::SetLanguage(language);
        for (const auto& [key, spell, level, shown] : texts()) {
            // The message is put together only when a check fails, as gtest evaluates what is
            // streamed after it only then.
            const auto where = [&] { return key + " at level " + std::to_string(level) + ": " + shown; };
            EXPECT_FALSE(std::regex_search(shown, rawPlaceholder)) << where();
            EXPECT_FALSE(std::regex_search(shown, doubledUnit)) << where();
            if (!spell) {
                continue;
            }
            // What each slot holds for this spell, to tell which of the slots the text shows are empty or 0.
            m_caster.level = level;
            std::vector<std::string> slots;
            // Two decimals on percentages keep a small value apart from none at all: 0.4% reads
            // 0.40 here, where no decimals would leave 0.
            std::string all = SpellFormatter::GetSpellDescription(m_caster, spell, ALL_SLOTS, -1, 1, 2, 2, 1, false);
            // Takes the part before each bar and erases it together with the bar. Two bars in a
            // row give an empty string, which keeps the later slots in their places; the last slot
            // has no bar behind it and is added after the loop.
            for (std::size_t bar; (bar = all.find('|')) != std::string::npos; all.erase(0, bar + 1)) {
                slots.push_back(all.substr(0, bar));
            }
            slots.push_back(all);
            // Also guards the indexing below, where a slot number from the text is used directly.
            ASSERT_EQ(slots.size(), std::size_t(SpellFormatter::PARAMETER_COUNT)) << where();
            const std::string format = Vorlan::Localisation::Translate(key);
            for (auto match = std::sregex_iterator(format.begin(), format.end(), placeholder);
                 match != std::sregex_iterator(); ++match) {
                const int slot = std::stoi((*match)[1]);
                ASSERT_LT(slot, SpellFormatter::PARAMETER_COUNT) << where();
                // The slots were worked out with the relic switch off, so slot 1 holds the plain
                // value here and not the locations that a relic's text shows.
                const bool isRelicLocations =
                    slot == SpellFormatter::Effect1Value && key.starts_with("SPELL_DESC_RELIC_SHARD_");
                // Durations, delays and the cool-down are held to this rule as well, not only the
                // values: a text showing {3} needs an effect with a delay.
                EXPECT_TRUE(isRelicLocations || !std::regex_match(slots[slot], zero))
                    << where() << " shows {" << slot << "}, which its spell leaves at '" << slots[slot] << "'";
            }
        }
    }
}

} // namespace
} // namespace vusk::game
