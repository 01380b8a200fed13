#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"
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

// The network sends no notice when it has no offerwall to show, so the store lifts its wait at once and the player can
// go on using it.
TEST_F(StoreOpeningTest, AnOfferwallThatCannotBeShownLiftsTheStoresWait) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\ntap BottomBar/Content/Buttons/Store\nwait-for "
         "Store/Panel/Body/Scroll/Viewport/Content/FeaturedSale/Button\nwait 0.5");
    engine::Service<engine::IPreferences>().SetInt("LocalAdverts.NoOfferwall", 1);
    StorePopup* store = ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<StorePopup>();
    ASSERT_NE(store, nullptr);
    store->ShowOfferwall();
    Play("wait 0.5\nexpect Store/Overlay\nwait 2\nexpect-no Store/Overlay\nexpect-no LocalAdvert/Panel\n"
         "back\nwait-gone Store/Panel");
}

} // namespace
} // namespace vusk::game
