/*
 * Checks that the turning wheel comes to rest exactly on a segment of the multiplier it was given,
 * and that the controller reports that segment.
 */
#include "game/economy/ProgressionTest.h"

#include "game/economy/supercharger/SuperChargerManager.h"
#include "game/economy/supercharger/views/IVIWheelAnimationController.h"
#include <set>

namespace vusk::game {
namespace {

class WheelAnimationTest : public ProgressionTest {
protected:
    // Boot() comes first through the comma operator, so the game's parts are up before the node is
    // spawned.
    IVIWheelAnimationController& m_wheel =
        *(Boot(), Spawn("{IVIWheelAnimationController: {wheel: Disc, maxSpeed: 540}, children: {Disc: {}}}"))
             .GetComponent<IVIWheelAnimationController>();
};

TEST_F(WheelAnimationTest, TheWheelStopsOnASegmentOfTheMultiplierItIsGiven) {
    // Eight segments of 45 degrees each, numbered from 0.
    const std::map<int, std::set<int>> segments = {{2, {0, 2, 4, 6}}, {3, {1, 3, 5}}, {4, {7}}};
    for (int round = 0; round < 12; ++round) {
        // Goes through 2, 3 and 4 four times each.
        const int multiplier = 2 + round % 3;
        const auto spin = m_wheel.StartRoutine(m_wheel.SpinWheelSequence(multiplier));
        RunFor(20);
        ASSERT_FALSE(spin.IsRunning());
        // std::fmod keeps the sign of its first argument, so 720 is added first: -90 becomes 630
        // and then 270, which is slot 6.
        const float angle = std::fmod(m_wheel.GetNode().Find("Disc")->LocalRotation() + 720, 360.0f);
        const int slot = static_cast<int>(std::lround(angle / 45)) % 8;
        EXPECT_NEAR(angle, slot * 45.0f, 0.01f);
        EXPECT_TRUE(segments.at(multiplier).contains(slot)) << multiplier << " stopped on " << slot;
        EXPECT_EQ(IVIWheelAnimationController::LastSlot(), slot);
    }
}

} // namespace
} // namespace vusk::game
