#include "game/store/GemConversions.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

TEST(GemConversions, GoldIsTheProductionOfTheMinutesAndAtLeastAGoldAMinuteAndKeysAreTheWholeMinutes) {
    struct Case {
        double perSecond;
        double minutes;
        double gold;
    };
    for (const Case& row : {Case{0, 60, 60}, Case{0.001, 30, 30}, Case{2.5, 10, 1500}, Case{1, 0.5, 30}}) {
        EXPECT_DOUBLE_EQ(GemConversionItemPopulator::GoldForMinutes(row.perSecond, row.minutes), row.gold)
            << row.perSecond << " a second for " << row.minutes << " minutes";
    }
    GemToGoldDefinition keys;
    keys.m_conversionGoldOutputMinutes = 2.9f;
    EXPECT_EQ(keys.Keys(), 2);
}

} // namespace
} // namespace vusk::game
