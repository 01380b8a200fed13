/*
 * Plays the economy in the whole game, with purchases made in code and the buttons and popups
 * driven by scripts. Most tests boot, buy rooms, and then let time pass, restart or kill the game
 * to see what was paid and what was stored. After a restart the game scene must be waited for
 * before rooms, wallets or managers are read again. Amounts are exact where the time is controlled
 * and have some room where a restart adds earnings.
 */
#include "game/app/App.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/prestige/PrestigeManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/profile/Profile.h"
#include "game/ui/SceneTransitionManager.h"
#include "support/GameTest.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

/// The economy in the whole game, across restarts and absences.
class EconomyGameTest : public test::GameTest {
protected:
    void Boot() {
        m_game.Start();
        WaitForGame();
    }

    void WaitForGame() {
        m_game.WaitUntil([] { return App::HasInitialized(); }, "the game scene");
    }

    // Looked up at each call, so that no test holds a room or a wallet across a restart.
    static CurrencyGeneratorManager& Rooms() { return *CurrencyGeneratorManager::Instance(); }
    static CurrencyGenerator& Room(int room) { return *Rooms().GetGenerator(0, room); }
    static Wallet& Gold() { return Profile::Instance()->GetWallet(Currency::SoftCurrency); }
    static Wallet& Keys() { return Profile::Instance()->GetWallet(Currency::RaidKeyCurrency); }
};

TEST_F(EconomyGameTest, TheStartingGoldBuysTheFirstRoomWhichThenPays) {
    Boot();
    EXPECT_EQ(Gold().Value(), 1);
    CurrencyGeneratorExtensions::Multibuy(Room(0));
    EXPECT_EQ(Room(0).Count(), 1);
    EXPECT_EQ(Gold().Value(), 0);
    // The first room pays 1 gold each second. After 5.5 seconds five payments have been made and
    // the sixth is half way, so the exact check does not hang on a single frame.
    m_game.Wait(5.5);
    EXPECT_EQ(Gold().Value(), 5);

    Restart();
    WaitForGame();
    EXPECT_EQ(Room(0).Count(), 1);
    // At least 5, because the room may go on earning around the restart.
    EXPECT_GE(Gold().Value(), 5);
}

// The carried-over stars are added to the raid keys while the profile loads, so the keys' own balance must have been
// read by then, or it would overwrite them.
TEST_F(EconomyGameTest, StarsOfAnOlderVersionJoinTheRaidKeysOnceAtStartUp) {
    Boot();
    Keys().Set(2);
    m_game.Frames();
    Vorlan::KeyValueStorage::SetDictionary(
        "StarManager", Vorlan::DictionaryValue::Members{{"Attack.StarsHeld", 5}, {"Defense.StarsHeld", 3}});
    // Written out before the kill, so that the next start finds the stars in the store.
    Vorlan::KeyValueStorage::Flush();
    KillAndRestart();
    WaitForGame();
    // The 2 keys held already and the 5 and 3 stars make 10. The second restart must still give
    // 10, not 18, so the stars are used up when they are added.
    EXPECT_EQ(Keys().Value(), 10);

    Restart();
    WaitForGame();
    EXPECT_EQ(Keys().Value(), 10);
}

TEST_F(EconomyGameTest, AnAbsenceIsPaidOnce) {
    Boot();
    CurrencyGeneratorExtensions::Multibuy(Room(0));
    m_game.Wait(2);
    m_game.Away(600);
    const Profile::AwayEarnings away = Profile::Instance()->LastAwayEarnings();
    EXPECT_NEAR(away.timeAway, 600, 1);
    // At 1 gold each second, 600 seconds away bring about 600. The margin covers the parts of a
    // second at either end.
    EXPECT_NEAR(away.earnings, 600, 2);
    EXPECT_EQ(away.curCurrency, away.beforeCurrency + away.earnings);

    const double afterAway = Gold().Value();
    Restart();
    WaitForGame();
    // A second payment would add about 600, far beyond the 5 allowed for ordinary earnings.
    EXPECT_LT(Gold().Value(), afterAway + 5) << "a restart right after the absence pays it no second time";
}

TEST_F(EconomyGameTest, ACrashLosesNoRoomThatWasBought) {
    Boot();
    CurrencyGeneratorExtensions::Multibuy(Room(0));
    // The purchase has to reach the store within this second, because the kill follows.
    m_game.Wait(1);
    KillAndRestart();
    WaitForGame();
    EXPECT_EQ(Room(0).Count(), 1);
}

TEST_F(EconomyGameTest, TheMultiBuyButtonStepsThroughItsStagesOnceARoomIsOwned) {
    Boot();
    // With no room owned, a stage of ten falls back to one; MAX stays.
    EnvironmentManager::Instance()->Context().SetMultiBuyStage(EnvironmentContext::MultiBuyStages::X10);
    Play("spawn economy/MultiBuyButton 0 0\nwait 0.1\nexpect MultiBuyButton x1");
    EnvironmentManager::Instance()->Context().SetMultiBuyStage(EnvironmentContext::MultiBuyStages::Max);
    Play("wait 0.1\nexpect MultiBuyButton MAX");
    EnvironmentManager::Instance()->Context().SetMultiBuyStage(EnvironmentContext::MultiBuyStages::X1);
    EXPECT_THROW(Play("tap MultiBuyButton"), std::exception) << "no room is owned yet";

    CurrencyGeneratorExtensions::Multibuy(Room(0));
    // The stages go round from x1 to x10, x50, MAX and back to x1. The last two taps leave x50,
    // which is neither the first nor the last stage, for the restart to bring back.
    Play("wait 0.1\ntap MultiBuyButton\nexpect MultiBuyButton x10\ntap MultiBuyButton\nexpect MultiBuyButton x50\n"
         "tap MultiBuyButton\nexpect MultiBuyButton MAX\ntap MultiBuyButton\nexpect MultiBuyButton x1\n"
         "tap MultiBuyButton\ntap MultiBuyButton\nexpect MultiBuyButton x50");

    Restart();
    WaitForGame();
    EXPECT_EQ(EnvironmentManager::Instance()->Context().MultiBuyStage(), EnvironmentContext::MultiBuyStages::X50);
}

TEST_F(EconomyGameTest, EightSilverRoomsEarnATrophyThatIsCelebratedAndPutAway) {
    Boot();
    Gold().Set(1e15);
    // A context of its own, so that purchases of fifty leave the stage of the game's button alone.
    EnvironmentContext fifty;
    fifty.SetMultiBuyStage(EnvironmentContext::MultiBuyStages::X50);
    // The trophy follows the lowest of the eight rooms. It is checked before each purchase and is
    // still Bronze with seven rooms at fifty; only the eighth makes it Silver.
    for (int room = 0; room < 8; ++room) {
        EXPECT_EQ(ManagerCollection::Get<TrophyManager>()->GetCurrentTrophyForEnvironment(0),
                  CurrencyGeneratorRarity::Bronze);
        CurrencyGeneratorExtensions::Multibuy(Room(room), fifty);
    }
    EXPECT_EQ(ManagerCollection::Get<TrophyManager>()->GetCurrentTrophyForEnvironment(0),
              CurrencyGeneratorRarity::Silver);
    Play("wait 0.5\nexpect TrophyEarned/Trophy/Silver Silver\nexpect-no TrophyEarned/Trophy/Gold\nwait 3\n"
         "expect-no TrophyEarned/Trophy");

    // A popup puts the next one away at once.
    Gold().Set(1e20);
    // Another fifty for each room lifts the whole location to Gold and brings up the next
    // celebration.
    for (int room = 0; room < 8; ++room) {
        CurrencyGeneratorExtensions::Multibuy(Room(room), fifty);
    }
    Play("wait 0.5\nexpect TrophyEarned/Trophy/Gold Gold");
    // The popup comes half a second into the celebration, which otherwise was gone only after some
    // three seconds more, so its absence now is the popup's doing.
    ManagerCollection::Get<SceneTransitionManager>()->ShowPopup(PopupType::WelcomeBackMessage);
    Play("wait-for WelcomeBackMessage\nwait 0.2\nexpect-no TrophyEarned/Trophy");
}

TEST_F(EconomyGameTest, APrestigeEmptiesTheRoomsAndTheTrophiesAndKeepsOnlyAStageOfMax) {
    Boot();
    Gold().Set(1e15);
    EnvironmentContext fifty;
    fifty.SetMultiBuyStage(EnvironmentContext::MultiBuyStages::X50);
    for (int room = 0; room < 8; ++room) {
        CurrencyGeneratorExtensions::Multibuy(Room(room), fifty);
    }
    EnvironmentContext& context = EnvironmentManager::Instance()->Context();
    // Set on the game's own context, since the fifty above was not, to see the prestige put x10
    // back to x1.
    context.SetMultiBuyStage(EnvironmentContext::MultiBuyStages::X10);

    ManagerCollection::Get<PrestigeManager>()->Prestige();
    EXPECT_EQ(Rooms().TotalUpgrades(), 0);
    // The same 1 gold as at a first start, enough to buy the first room again.
    EXPECT_EQ(Gold().Value(), 1);
    EXPECT_EQ(ManagerCollection::Get<TrophyManager>()->GetCurrentTrophyForEnvironment(0),
              CurrencyGeneratorRarity::Bronze);
    EXPECT_EQ(context.MultiBuyStage(), EnvironmentContext::MultiBuyStages::X1);

    context.SetMultiBuyStage(EnvironmentContext::MultiBuyStages::Max);
    ManagerCollection::Get<PrestigeManager>()->Prestige();
    EXPECT_EQ(context.MultiBuyStage(), EnvironmentContext::MultiBuyStages::Max);

    // A single frame passes before the kill. Had the store kept the rooms of before, the first
    // would come back with its fifty levels instead of 0.
    m_game.Frames(1);
    KillAndRestart();
    WaitForGame();
    EXPECT_EQ(Room(0).Count(), 0) << "the prestige was saved whole";
}

} // namespace
} // namespace vusk::game
