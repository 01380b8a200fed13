/*
 * Checks that the game's time is held still between frames and that dates stay within their range.
 */
#include "game/app/time/ZVKTime.h"

#include "game/app/time/TimeManager.h"
#include "support/EngineTest.h"

namespace vusk::game {
namespace {

using ZVKTimeTest = test::EngineTest;

TEST_F(ZVKTimeTest, StandsStillUntilTheNextFrameOrARefresh) {
    const double start = ZVKTime::UtcNowTimestamp();
    // The clock moves but no frame runs, so the time given must not change until CacheTime.
    m_clock->Advance(10);
    EXPECT_EQ(ZVKTime::UtcNowTimestamp(), start);
    TimeManager::Instance().CacheTime();
    EXPECT_EQ(ZVKTime::UtcNowTimestamp(), start + 10);

    // Nobody asks during this frame, and then the machine sleeps.
    Frames();
    m_clock->Advance(3600);
    EXPECT_NEAR(ZVKTime::UtcNowTimestamp(), start + 10 + STEP, 1e-6);
}

TEST_F(ZVKTimeTest, TimestampsOutOfRangeGiveTheFirstOrLastDate) {
    EXPECT_EQ(ZVKTime::ToTimestamp(ZVKTime::ToDateTime(1.5)), 1.5);
    EXPECT_EQ(ZVKTime::ToDateTime(-1), DateTime::MinValue());
    EXPECT_EQ(ZVKTime::ToDateTime(3e11), DateTime::MaxValue());
}

} // namespace
} // namespace vusk::game
