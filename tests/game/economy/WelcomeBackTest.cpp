/*
 * Runs the welcome back popup in the whole game, from the figures it shows to the video that
 * doubles them. Most tests open the popup by hand on a made-up absence, then drive it with scripts
 * that tap and wait as a player would, and compare the wallet afterwards. The last one lets the
 * game itself decide on the popup after real time away. The absence is already in the wallet when
 * the popup appears, so doubling pays the same amount once more.
 */
#include "desktop/services/LocalNetworkConnectivity.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/welcomeback/WelcomeBackMessagePopup.h"
#include "game/offers/advertising/AdvertisingManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

/// The welcome back in the whole game, with the local stand-in's adverts.
class WelcomeBackTest : public test::GameTest {
protected:
    /// Opens the popup on an absence of an hour that made 7,200 gold, which the wallet has already had.
    WelcomeBackMessagePopup& Open(const Profile::AwayEarnings& away = {7200, 3600, 100, 7300, 2}) {
        // The managers and the wallet are used only once the game has initialised. The popup
        // doesn't have to be there as soon as it is asked for, hence the second wait before
        // Populate.
        m_game.Start();
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
        // Populate only fills in the figures, so the wallet is set by hand to the balance after
        // the absence.
        Gold().Set(away.curCurrency);
        ManagerCollection::Get<SceneTransitionManager>()->ShowPopup(PopupType::WelcomeBackMessage);
        m_game.WaitUntil([] { return Popup() != nullptr; }, "the welcome back");
        Popup()->Populate(away);
        return *Popup();
    }

    static WelcomeBackMessagePopup* Popup() {
        // Null while no popup is open, and also while a popup of another kind is.
        return dynamic_cast<WelcomeBackMessagePopup*>(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopup());
    }
    static Wallet& Gold() { return Profile::Instance()->GetWallet(Currency::SoftCurrency); }
};

TEST_F(WelcomeBackTest, ShowsTheAbsenceWhatItMadeAndAtWhatRate) {
    Open();
    Play("wait-for Video/Double\n"
         "expect Body/Message 1h 0m\n"
         "expect Picture/Reward/Amount 7,200\n"
         "expect Balances/Before/Amount 100.00\n"
         "expect Balances/After/Amount 7,300\n"
         "expect Balances/Rate/Amount 2.00/s\n"
         "expect-no Video/Offline\n");
}

TEST_F(WelcomeBackTest, AFinishedVideoDoublesTheAbsenceOnce) {
    WelcomeBackMessagePopup& popup = Open();
    // The popup shows the doubled total, 2 * 7,200 = 14,400, while the wallet gains only the
    // second 7,200.
    Play("wait-for Video/Double\ntap Video/Double\nwait-for LocalAdvert/Panel/Finish\ntap LocalAdvert/Panel/Finish\n"
         "wait-for Picture/Doubled\nexpect Picture/Doubled/Amount 14,400\nexpect-no Video/Double");
    EXPECT_EQ(Gold().Value(), 7300 + 7200);
    EXPECT_EQ(popup.Earnings().earnings, 7200) << "the record stays what the absence paid";

    // Calling the method directly goes round the button, which is gone by now. It must neither
    // open an advert nor pay again.
    popup.DoubleEarnings();
    Play("wait 6\nexpect-no LocalAdvert");
    EXPECT_EQ(Gold().Value(), 7300 + 7200);

    // Another absence that fills the same popup may be doubled in its turn.
    popup.Populate({600, 600, 14500, 15100, 1});
    Play("wait-for Video/Double\nexpect-no Picture/Doubled\ntap Video/Double\nwait-for LocalAdvert/Panel/Finish\n"
         "tap LocalAdvert/Panel/Finish\nwait-for Picture/Doubled\nexpect Picture/Doubled/Amount 1,200");
    // The 15,100 in the new record is only displayed. The wallet goes from 14,500 to 15,100
    // through the doubled 600.
    EXPECT_EQ(Gold().Value(), 7300 + 7200 + 600);
}

TEST_F(WelcomeBackTest, ASkippedVideoPaysNothingAndLeavesTheOfferOpen) {
    Open();
    // The button has to come back after the skipped advert, so the player can try again.
    Play("wait-for Video/Double\ntap Video/Double\nwait-for LocalAdvert/Panel/Skip\ntap LocalAdvert/Panel/Skip\n"
         "wait-gone LocalAdvert\nwait-for Video/Double\nexpect-no Picture/Doubled");
    EXPECT_EQ(Gold().Value(), 7300);
}

TEST_F(WelcomeBackTest, WithoutAConnectionThereIsNoVideoToWatch) {
    // The preference has to be in place while the game starts, so the listener is added before
    // Open starts it.
    m_game.OnStarting.Add(this, [] {
        engine::Service<engine::IPreferences>().SetInt(desktop::LocalNetworkConnectivity::OFFLINE_PREFERENCE, 1);
    });
    Open();
    Play("wait 2\nexpect Video/Offline\nexpect-no Video/Double");
    EXPECT_EQ(Gold().Value(), 7300);
}

TEST_F(WelcomeBackTest, FiveMinutesAwayGreetAPlayerWhoseRoomsWorkedAndADoubleIsPaidOnce) {
    m_game.Start();
    m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    // Without a room at work the absence would earn nothing to greet the player with.
    CurrencyGeneratorExtensions::Multibuy(*CurrencyGeneratorManager::Instance()->GetGenerator(0, 0));

    // One second short of five minutes is too short for a greeting.
    m_game.Away(299);
    Play("wait 2\nexpect-no WelcomeBackMessage");

    m_game.Away(600);
    Play("wait-for WelcomeBackMessage/Panel/Buttons/Video/Double\nwait 0.5\nexpect Body/Message 10m");
    const double paid = Profile::Instance()->LastAwayEarnings().earnings;
    // The first room makes about one gold a second, hence about 600 for ten minutes, with a little
    // room for the moments around the absence.
    EXPECT_NEAR(paid, 600, 2);
    const double before = Gold().Value();
    Play("tap Video/Double\nwait-for LocalAdvert/Panel/Finish\ntap LocalAdvert/Panel/Finish\nwait-for Picture/Doubled\n"
         "tap Buttons/Collect\nwait-gone WelcomeBackMessage");
    EXPECT_NEAR(Gold().Value(), before + paid, 2);

    // The absence was paid and collected before the restart, so it must not be offered a second
    // time.
    Restart();
    m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    Play("wait 2\nexpect-no WelcomeBackMessage");
}

} // namespace
} // namespace vusk::game
