#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/rewards/chests/views/ChestOpenScreen.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "support/GameTest.h"
#include "vorlan/storage/SaveNotices.h"

namespace vusk::game {
namespace {

/// The gem chests of the collection, bought by taps, with a daily cap.
class GemChestTest : public test::GameTest {
protected:
    void Start(int cap) {
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
        ManagerCollection::Get<ChestCapManager>()->SetChestCap(cap);
        Play("spawn chests/ChestShelf\nwait 0.3");
    }
    static Wallet& Gems() { return Profile::Instance()->GetWallet(Currency::PremiumCurrency); }
    static ChestCapManager& Cap() { return *ManagerCollection::Get<ChestCapManager>(); }
    static UIStateFlags Bars() { return UserInterfaceManager::Instance()->CurrentFlags(); }
};

TEST_F(GemChestTest, APreviewChargesOpensAndCountsTheChestAndTheCapStopsTheBigOnes) {
    Start(1);
    Gems().Set(1000);
    Play("expect ChestShelf/Limit 0/1\n"
         "tap Super/Buy\nwait-for ChestInfo/Panel/Buttons/Gems\n"
         "expect ChestInfo/Panel/Body/Limit\nexpect-no ChestInfo/Panel/Buttons/Keys\n"
         "tap ChestInfo/Panel/Buttons/Gems\nwait-for ChestSummary/Panel/Stage/Chest/Closed");
    EXPECT_EQ(Gems().Value(), 850);
    EXPECT_EQ(Cap().ChestsPurchased(), 1) << "counted as soon as it was paid for";
    Play("wait 1\ntap ChestSummary/Backdrop\nwait 1.2");
    const auto screen = [] {
        return ManagerCollection::Get<SceneTransitionManager>()->GetCurrentPopup<ChestOpenScreen>();
    };
    for (int tap = 0; tap < 20 && screen()->SequenceState() != ChestOpenScreen::State::FinalRewards; ++tap) {
        Play("tap ChestSummary/Backdrop\nwait 0.7");
    }
    Play("wait-for Summary/Continue\ntap Summary/Continue\nwait-gone ChestSummary\nexpect ChestShelf/Limit 1/1");
    EXPECT_EQ(ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(), 0);

    // Capped: the preview offers no purchase of a big chest, and its callback refuses it.
    Play("tap Mega/Buy\nwait-for ChestInfo/Panel/Buttons/Gems\nexpect ChestInfo/Panel/Buttons/Gems/Face/Disabled\n"
         "expect ChestInfo/Panel/Body/Limit\nback\nwait-gone ChestInfo");
    EXPECT_EQ(Gems().Value(), 850);
}

TEST_F(GemChestTest, NotEnoughGemsSpendsAndOpensNothing) {
    Start(0);
    Gems().Set(10);
    Play("expect-no ChestShelf/Limit\n"
         "tap Super/Buy\nwait-for ChestInfo/Panel/Buttons/Gems\ntap ChestInfo/Panel/Buttons/Gems\n"
         "wait-for NotEnoughGems\nwait-gone ChestInfo\nexpect-popups NotEnoughGems");
    EXPECT_EQ(Gems().Value(), 10);
    EXPECT_EQ(ManagerCollection::Get<ChestRewardManager>()->PendingRewardCount(), 0);
}

// A chest's details bring a top bar of their own, and the game's bars stay hidden while they show, also once a view
// that came up over them, as a save notice does, has been put away.
TEST_F(GemChestTest, TheBarsStayHiddenUnderAPreviewOnceAViewOverItHasGone) {
    Start(0);
    Play("tap Super/Buy\nwait-for ChestInfo/Panel/Buttons/Gems\nwait 0.5");
    EXPECT_EQ(Bars(), UIStateFlags::None);
    Vorlan::SaveNotices::Post("SAVE_FOLDER_REMOVED", {m_dataFolder.Path()});
    Play("wait-for ErrorMessage/Panel/Buttons/Back\nwait 0.5\n"
         "tap ErrorMessage/Panel/Buttons/Back\nwait-gone ErrorMessage\nwait 0.5\nexpect-popups ChestInfo");
    EXPECT_EQ(Bars(), UIStateFlags::None);
}

} // namespace
} // namespace vusk::game
