#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "support/GameTest.h"

namespace vusk::game {
namespace {

class StoreOpeningTest : public test::GameTest {};

// The store is where the day's count of chests bought moves on to a new day: opened on another day it starts the count
// afresh, and opened again the same day it keeps it.
TEST_F(StoreOpeningTest, OpenedOnAnotherDayTheStoreStartsTheDaysChestCountAfresh) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back");
    ChestCapManager& cap = *ManagerCollection::Get<ChestCapManager>();
    const auto openAndClose = [this] {
        Play("tap BottomBar/Content/Buttons/Store\nwait-for "
             "Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale/Button\n"
             "wait 0.5\nback\nwait-gone Store/Panel");
    };
    cap.ResetChestCounter(ZVKTime::UtcNow().AddDays(-1));
    cap.IncrementCounter();
    cap.IncrementCounter();
    openAndClose();
    EXPECT_EQ(cap.ChestsPurchased(), 0);

    cap.IncrementCounter();
    openAndClose();
    EXPECT_EQ(cap.ChestsPurchased(), 1) << "the same day";
}

} // namespace
} // namespace vusk::game
