#include "game/pvp/PowerLevel.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

TEST(PowerLevelTest, SumsAreScaledByTheRelicsAndHalvesGoToTheEvenWholeNumber) {
    struct Case {
        float base;
        float relics;
        float expected;
    };
    const Case cases[] = {
        {20.5F, 0.1F, 23}, // 22.55 rounds up
        {12.5F, 0, 12},    // exactly half: to the even neighbour
        {13.5F, 0, 14},    // exactly half, upwards to the even one
        {-2.5F, 0, -2},    // and below zero too
        {-2.6F, 0, -3},    // other values to the nearest
        {10.4F, 0, 10},    // down when below the half
        {0, 5, 0},         // nothing weighs nothing, whatever the relics
        {40, 0.5F, 60},    // relics add their power as a fraction
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PowerLevel::Scale(c.base, c.relics), c.expected) << c.base << " with relics " << c.relics;
    }
}

} // namespace
} // namespace vusk::game
