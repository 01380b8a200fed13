/*
 * Pins down the arithmetic by which effect values and durations grow with the caster's level and
 * the number of rooms. Rows are read from YAML by Row and passed straight to the static functions
 * of SpellScaling, so no spell or clock is involved.
 */
#include "game/spells/SpellScaling.h"
#include "game/RegisterTypes.h"
#include "game/spells/SpellEffectDefinition.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

class SpellScalingTest : public test::EngineTest {
protected:
    SpellScalingTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
    }

    static SpellEffectDefinition Row(std::string_view yaml) {
        return engine::ReadValue<SpellEffectDefinition>(engine::ContentValue::Parse(yaml, "row"));
    }
};

TEST_F(SpellScalingTest, ValuesGrowWithTheCastersLevelAndRooms) {
    struct Case {
        const char* row;
        float value;
        int level;
        int rooms;
        float expected;
    };
    // Linear growth starts counting at level 1: 0.5 * (1 + 0.1 * 4) = 0.7 at level 5. The power
    // row raises the level to the given exponent: 2 * 4^0.5 = 4. Room scaling multiplies by the
    // rooms, 3 * 4 = 12, and treats 0 rooms as one.
    const Case cases[] = {
        {"{spellEffectId: linear, levelMultiplier: 0.1}", 0.5F, 5, 1, 0.7F},
        {"{spellEffectId: flat}", 0.5F, 9, 1, 0.5F},
        {"{spellEffectId: power, levelToThePowerOfLevel: 0.5}", 2, 4, 1, 4},
        {"{spellEffectId: rooms, roomScaling: true}", 3, 1, 4, 12},
        {"{spellEffectId: rooms, roomScaling: true}", 3, 1, 0, 3},
        // Without an economy the rooms owned now count as one.
        {"{spellEffectId: rooms, roomScaling: true}", 3, 1, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_FLOAT_EQ(SpellScaling::LevelledMultiply(c.value, Row(c.row), c.level, c.rooms), c.expected);
    }
}

TEST_F(SpellScalingTest, DurationsGrowLinearlyFromTheFirstLevel) {
    const auto row = Row("{spellEffectId: d, durationSeconds: 10, durationLevelMultiplier: 0.5}");
    EXPECT_FLOAT_EQ(SpellScaling::LevelledDuration(row, 1), 10);
    // Two levels above the first add half of the base each: 10 * (1 + 0.5 * 2) = 20.
    EXPECT_FLOAT_EQ(SpellScaling::LevelledDuration(row, 3), 20);
}

} // namespace
} // namespace vusk::game
