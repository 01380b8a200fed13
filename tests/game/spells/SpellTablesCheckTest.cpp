/*
 * Feeds small spell and effect tables to SpellTablesCheck and compares the error it throws with
 * the one expected. Problem wraps one spell row and one effect row into tables and turns a
 * ContentError into its text, so a whole rule fits into one line of a case list. A second test
 * covers the growth curves, which are checked against the highest level of the casters.
 */
#include "game/spells/SpellTablesCheck.h"
#include "base/Format.h"
#include "game/RegisterTypes.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class SpellTablesCheckTest : public test::EngineTest {
protected:
    SpellTablesCheckTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
    }

    /// The problem that the check finds in a table with this spell and this effect, or empty.
    std::string Problem(std::string_view spell, std::string_view effect) {
        const auto spells = Table<SpellDatabase>("SpellDatabase", Format("[{0}]", spell));
        const auto effects = Table<SpellEffectDatabase>("SpellEffectDatabase", Format("[{0}]", effect));
        try {
            SpellTablesCheck::Check(spells.get(), effects.get());
        } catch (const engine::ContentError& error) {
            // Only a ContentError counts as a refusal; any other exception leaves the helper and
            // fails the test.
            return error.what();
        }
        return {};
    }
};

// Several effect rows are refused although their spell names no effect, so effect rows are checked
// by themselves. Rules that join both rows, such as the aim of a gold multiplier or the cool-down
// of a constant gold grant, need spellEffectId1 to link them.
TEST_F(SpellTablesCheckTest, RowsThatWouldBreakTheGameQuietlyAreRefused) {
    struct Case {
        const char* spell;
        const char* effect;
        // Part of the expected message, or no text when the pair must be accepted.
        const char* problem;
    };
    // Units differ between fields, and the cases catch a mix-up. The chance of a spell is a share,
    // so 1.5 is too much, while chances to chain and to miss count in hundredths, so 150 is.
    // Healing is a share of health: 0.3 passes and 12 does not. A push counts in hundredths of a
    // room: 50 passes and 0.5 does not. Gold multipliers are whole factors: 2 passes where the aim
    // allows it, 0.25 does not. Repeats need a delay, and ailment ticks need an interval.
    const Case cases[] = {
        {"{spellId: s, trigger: OnTap, chance: 1, spellEffectId1: e}", "{spellEffectId: e, nuke: 1}", ""},
        {"{spellId: s, trigger: OnTap, chance: 1.5, spellEffectId1: e}", "{spellEffectId: e, nuke: 1}",
         "chance of success"},
        {"{spellId: s, trigger: OnTap, chance: 1, chainingChance: 150}", "{spellEffectId: e}", "chance to chain"},
        {"{spellId: s, trigger: Castable, chance: 1}", "{spellEffectId: e}", "cool-down above 0"},
        {"{spellId: s, trigger: OnTap, chance: 1, spellEffectId1: gone}", "{spellEffectId: e}", "named effect"},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, generateGoldSeconds: 60, durationSeconds: 5}",
         "acts once"},
        {"{spellId: s, trigger: OnTap, chance: 1}",
         "{spellEffectId: e, shortenAuditTimerSeconds: 60, repeatCount: 2, "
         "delayTimeSeconds: 1}",
         "acts once"},
        {"{spellId: s, trigger: Constant, chance: 1, spellEffectId1: e}", "{spellEffectId: e, generateGoldSeconds: 60}",
         "needs a cool-down"},
        {"{spellId: s, trigger: Constant, chance: 1, cooldownSeconds: 60, spellEffectId1: e}",
         "{spellEffectId: e, generateGoldSeconds: 60}", ""},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, nuke: 1, repeatCount: 3}", "repeats need"},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, statusAilmentTotalTicks: 3, nuke: 0.1}",
         "ailment"},
        {"{spellId: s, trigger: OnTap, chance: 1}",
         "{spellEffectId: e, statusAilmentTotalTicks: 3, statusAilmentInterval: 1, durationSeconds: 3}", ""},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, missChance: 0.5}", ""},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, missChance: 150}", "chance to miss"},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, heal: 0.3}", ""},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, heal: 12}", "share of the caster's health"},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, pushForce: 0.5}", "hundredths of a room"},
        {"{spellId: s, trigger: OnTap, chance: 1}", "{spellEffectId: e, pushForce: 50}", ""},
        {"{spellId: s, trigger: Constant, chance: 1, targetLocation: EnemyDungeon, spellEffectId1: e}",
         "{spellEffectId: e, goldProductionMultiplier: 2}", "gold multiplier aims"},
        {"{spellId: s, trigger: Constant, chance: 1, targetLocation: RoomAbove, spellEffectId1: e}",
         "{spellEffectId: e, goldProductionMultiplier: 2}", ""},
        {"{spellId: s, trigger: Constant, chance: 1, targetLocation: RoomAbove, spellEffectId1: e}",
         "{spellEffectId: e, goldProductionSpeedMultiplier: 2}", "speed multiplier aims"},
        {"{spellId: s, trigger: Constant, chance: 1, targetLocation: Global, spellEffectId1: e}",
         "{spellEffectId: e, goldProductionMultiplier: 0.25}", "is a factor"},
        {"{spellId: s, trigger: Constant, chance: 1, targetLocation: Global, spellEffectId1: e}",
         "{spellEffectId: e, goldProductionSpeedMultiplier: 0.1}", "is a factor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Format("{0} / {1}", c.spell, c.effect));
        const std::string problem = Problem(c.spell, c.effect);
        // Accepted rows need their own comparison: every string contains the empty one, so
        // HasSubstr would pass whatever error came back.
        if (*c.problem == 0) {
            EXPECT_EQ(problem, "");
        } else {
            EXPECT_THAT(problem, testing::HasSubstr(c.problem));
        }
    }
}

TEST_F(SpellTablesCheckTest, AnEffectThatGrowsByACurveNeedsTheCurveUpToItsCastersHighestLevel) {
    const auto spells = Table<SpellDatabase>("SpellDatabase", "[{spellId: s, spellEffectId1: e}]");
    const auto effects = Table<SpellEffectDatabase>("SpellEffectDatabase", "[{spellEffectId: e, customScaleId: c}]");
    // The list is indexed by level from 0, so its four entries reach level 3.
    const auto scales = Table<ScaleDatabase>("ScaleDatabase", "[{id: c, scale: [0, 1, 1.5, 2]}]");
    const auto problem = [&](int maxLevel, const ScaleDatabase* table) -> std::string {
        try {
            // The id that has no spell row raises no error here; only the effect reached through
            // "s" asks for a curve.
            SpellTablesCheck::CheckScales({"s", "", "unknown"}, maxLevel, spells.get(), effects.get(), table);
        } catch (const engine::ContentError& error) {
            return error.what();
        }
        return {};
    };
    EXPECT_EQ(problem(3, scales.get()), "");
    EXPECT_THAT(problem(4, scales.get()), testing::HasSubstr("lacks level 4"));
    // Level 1 would lie within the curve, so this refusal comes from the absent table alone.
    EXPECT_THAT(problem(1, nullptr), testing::HasSubstr("scale table"));
}

} // namespace
} // namespace vusk::game
