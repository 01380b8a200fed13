#include "game/app/managers/ManagerCollection.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using LeaveGameTest = test::GameTest;

Wallet& Gems() {
    return Profile::Instance()->GetWallet(Currency::PremiumCurrency);
}

TEST_F(LeaveGameTest, TheBackKeyAsksAndOnlyAYesSavesAndQuits) {
    Play("wait-ready");
    Gems().Add(7, EconomyTracking::Context::Debug);
    int saves = 0;
    Profile::Instance()->OnProfileSaved.Add(this, [&saves] { ++saves; });

    Play("back\nwait-for Stay\ntap Stay\nwait-gone ExitConfirmation\nwait 1");
    EXPECT_FALSE(m_game.HasQuit());
    saves = 0;
    Play("back\nwait-for Leave\ntap Leave\nwait 1\nexpect-quit");
    EXPECT_GT(saves, 0);

    Play("restart\nwait-ready");
    EXPECT_EQ(Gems().Value(), 7);
    EXPECT_EQ(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType(), PopupType::None);
}

} // namespace
} // namespace vusk::game
