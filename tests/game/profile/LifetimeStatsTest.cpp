#include "game/profile/stats/LifetimeStats.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class LifetimeStatsTest : public test::GameTest {
protected:
    static const LifetimeStats& Stats() { return *ManagerCollection::Get<LifetimeStats>(); }
};

TEST_F(LifetimeStatsTest, AWatchedVideoIsCountedAndKept) {
    Play("wait-ready");
    const std::uint32_t before = Stats().LifetimeIVICompletions();
    ManagerCollection::Get<AdvertisingManager>()->OnVideoCompleted.Raise();
    ManagerCollection::Get<AdvertisingManager>()->OnVideoCompleted.Raise();

    Play("restart\nwait-ready");
    EXPECT_EQ(Stats().LifetimeIVICompletions(), before + 2);
}

} // namespace
} // namespace vusk::game
