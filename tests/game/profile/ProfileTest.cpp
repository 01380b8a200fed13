/*
 * Plays whole sessions of the game through scripts to check what the profile keeps over restarts,
 * kills, time away and lost data. A test changes a wallet, lets frames pass so that the queued
 * save runs, ends the run, and reads the wallets again once the next one is ready. The profile is
 * looked up afresh at each use, so no test holds a reference to it across a restart. Limits on
 * earnings are given in seconds of the room's income, because starting and waiting take game time
 * too.
 */
#include "game/profile/Profile.h"
#include "engine/Engine.h"
#include "engine/device/IPreferences.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "support/GameTest.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/storage/SaveNotices.h"

#include <filesystem>
#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

Profile& TheProfile() {
    return *Profile::Instance();
}

Wallet& WalletOf(Currency currency) {
    return TheProfile().GetWallet(currency);
}

/// Counts its saves, and asks for another during the first.
struct Eager final : Tracked, IProfileDelegate {
    std::string Id() const override { return "Eager"; }
    void SaveProfile() override {
        // Only the first save asks again, so the count settles at two. Asking in each save would
        // keep the delegate queued without end.
        if (++saves == 1) {
            TheProfile().QueueSave(this);
        }
    }
    void LoadProfile() override {}
    void PostLoadProfile() override {}

    int saves = 0;
};

class ProfileTest : public test::GameTest {
protected:
    static void BuyTheFirstRoom() {
        ManagerCollection::Get<CurrencyGeneratorManager>()->GetGenerator(0, 0)->Purchase(1);
    }

    /// Loses the gems behind the profile's back, after they have been saved and flushed.
    void LoseTheGems() {
        // The order matters: the added gems queue a save, the frames let it run, and the flush
        // empties the store's pending writes before the key goes. With a save still waiting, the
        // key could be written back. The balance is five higher by then, which tells it apart from
        // an older backup.
        WalletOf(Currency::PremiumCurrency).Add(5, EconomyTracking::Context::Debug);
        m_game.Frames();
        KeyValueStorage::Flush();
        KeyValueStorage::Remove("pc");
        m_game.Frames();
    }

    // Call this before the restart whose load reports the missing key, as the errors come during
    // that load.
    void AllowLoss() {
        m_game.AllowError("Missing Data: pc expected to find the following keys: pc");
        m_game.AllowError("Some expected sections were missing when loading profile");
    }

    bool HasCopySetAside() const {
        // Any ending after the prefix counts, but only files directly in the data folder are seen,
        // as the iterator does not go into subfolders.
        for (const auto& file : std::filesystem::directory_iterator(m_dataFolder.Path())) {
            if (file.path().filename().string().starts_with("Shared.storage.kept")) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(ProfileTest, EverythingIsKeptAndTheTimeAwayIsPaidOnce) {
    Play("wait-ready");
    BuyTheFirstRoom();
    WalletOf(Currency::PremiumCurrency).Add(5, EconomyTracking::Context::Debug);
    const double gold = WalletOf(Currency::SoftCurrency).Value();

    Play("restart 3600\nwait-ready");
    // Copied, because the next time away replaces what the profile reports.
    const Profile::AwayEarnings away = TheProfile().LastAwayEarnings();
    const double perSecond = away.offlineCurrencyPerSecond;
    EXPECT_GT(perSecond, 0);
    EXPECT_NEAR(away.timeAway, 3600, 30);
    // The room goes on earning while the game loads and the script waits, so up to 30 seconds of
    // income may lie between the balance and the sum.
    EXPECT_NEAR(WalletOf(Currency::SoftCurrency).Value(), gold + away.earnings, 30 * perSecond);
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 5);

    Play("away 600");
    EXPECT_NEAR(TheProfile().LastAwayEarnings().earnings, 600 * perSecond, perSecond);
    Play("restart\nwait-ready");
    // Paying either earlier span again would give at least 600 times the income per second, far
    // over this limit of 30.
    EXPECT_LT(TheProfile().LastAwayEarnings().earnings, 30 * perSecond);
}

// The clock goes back an hour, the player plays on for two minutes, is away for one, and puts the clock right while
// away for another: only the two minutes away are paid, once.
TEST_F(ProfileTest, AClockSetBackAndPutRightPaysNoSpanTwice) {
    Play("wait-ready");
    BuyTheFirstRoom();
    WalletOf(Currency::PremiumCurrency).Add(5, EconomyTracking::Context::Debug);
    // Read from the rooms themselves, since the first time away in this test pays nothing from
    // which a rate could be taken.
    const double perSecond = ManagerCollection::Get<CurrencyGeneratorManager>()->TotalUnmultipliedOutputPerSecond();
    ASSERT_GT(perSecond, 0);

    Play("away -3600");
    EXPECT_EQ(TheProfile().LastAwayEarnings().ToString(), Profile::AwayEarnings().ToString());
    const double gold = WalletOf(Currency::SoftCurrency).Value();
    Play("wait 120");
    EXPECT_NEAR(WalletOf(Currency::SoftCurrency).Value(), gold + 120 * perSecond, 10 * perSecond)
        << "the rooms work on while the clock lags";

    Play("restart 60\nwait-ready");
    EXPECT_EQ(TheProfile().LastAwayEarnings().timeAway, 0) << "the clock still reads earlier than what was played";
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 5);

    // Counting from the moment before the change, the clock reads -3600, then -3480 after the
    // play, -3420 after the restart above and 240 after this one. Less the 120 seconds that were
    // played and earned as usual, 120 remain: the minute before and the minute after the clock was
    // put right.
    Play("restart 3660\nwait-ready");
    EXPECT_NEAR(TheProfile().LastAwayEarnings().timeAway, 120, 3);
}

TEST_F(ProfileTest, GoldIsSavedWithWhateverElseIsSaved) {
    Play("wait-ready\nwait 1");
    WalletOf(Currency::SoftCurrency).Add(50, EconomyTracking::Context::Debug);
    WalletOf(Currency::PremiumCurrency).Add(1, EconomyTracking::Context::Debug);
    m_game.Frames();

    Play("kill\nwait-ready");
    // The one gold of a fresh profile and the 50 added make 51. The kill gives the game no orderly
    // close in which to save, so the gold must have gone out with the gem's save.
    EXPECT_GE(WalletOf(Currency::SoftCurrency).Value(), 51);
}

TEST_F(ProfileTest, SavesWithoutFocusLeaveTheTimeAwayToBePaid) {
    Play("wait-ready");
    BuyTheFirstRoom();
    m_game.Frames();
    engine::Engine::Current().SetFocus(false);
    // This change asks for a save while the focus is gone. The save must not use up the minute:
    // the whole 60 seconds are still counted, and paid, when the focus returns.
    WalletOf(Currency::PremiumCurrency).Add(1, EconomyTracking::Context::Debug);
    m_game.Wait(60);
    engine::Engine::Current().SetFocus(true);
    m_game.Frames();
    EXPECT_NEAR(TheProfile().LastAwayEarnings().timeAway, 60, 1);
    EXPECT_GT(TheProfile().LastAwayEarnings().earnings, 0);
}

// The parameter says whether the preferences are saved between the profile's save and the kill.
// Both cases must end alike.
class KillInTheFrameOfASaveTest : public ProfileTest, public testing::WithParamInterface<bool> {};

// The first save of a new game writes most keys for the first time, and none of them has reached the disk when the
// game dies. Other code may save the preferences before the frame ends, as the cloud save does.
TEST_P(KillInTheFrameOfASaveTest, LosesOnlyThatFrame) {
    Play("wait-ready");
    WalletOf(Currency::PremiumCurrency).Add(5, EconomyTracking::Context::Debug);
    // No frame runs between this save and the kill, which is what leaves its writes short of the
    // disk.
    TheProfile().SaveAll();
    if (GetParam()) {
        engine::Service<engine::IPreferences>().Save();
    }
    KillAndRestart();
    Play("wait-ready");
    EXPECT_TRUE(TheProfile().IsLoaded());
    // Losing the gems is the accepted price of dying in that frame. The point is that the profile
    // loads at all, and does not take the half-finished save for lost data.
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 0);
}

INSTANTIATE_TEST_SUITE_P(PreferencesSavedInTheFrame, KillInTheFrameOfASaveTest, testing::Bool());

TEST_F(ProfileTest, ADelegateIsSavedOnceAFrameAndOnceMoreIfItAsksDuringItsSave) {
    Play("wait-ready");
    Eager eager;
    TheProfile().Register(&eager);
    for (int ask = 0; ask < 3; ++ask) {
        // Three requests before the frame are merged into one save. The request made inside that
        // save is not served at once but in a later frame, so the count is 1 first and 2
        // afterwards.
        TheProfile().QueueSave(&eager);
    }
    m_game.Frames();
    EXPECT_EQ(eager.saves, 1);
    m_game.Frames(3);
    EXPECT_EQ(eager.saves, 2);
    // The delegate is a local object, so the profile must let go of its address before the test
    // returns.
    TheProfile().Deregister(&eager);
}

TEST_F(ProfileTest, LostDataWithoutABackupIsToldOfAndGivenUpAndTheRunSavesAsAnyOther) {
    Play("wait-ready");
    // Without this preference the load finds no backup to fall back on, hence the third allowed
    // error below.
    engine::Service<engine::IPreferences>().DeleteKey("kvsdata");
    LoseTheGems();

    AllowLoss();
    m_game.AllowError("No backup data available");
    Play("kill\nwait-ready\n"
         "wait-for ErrorMessage/Panel/Body/Message\n"
         "expect ErrorMessage/Panel/Body/Message \"Part of your saved game was missing, and there was no copy\"\n"
         "tap ErrorMessage/Panel/Buttons/Back");
    EXPECT_TRUE(TheProfile().IsLoaded());
    EXPECT_TRUE(HasCopySetAside());
    WalletOf(Currency::PremiumCurrency).Add(3, EconomyTracking::Context::Debug);
    Play("wait 1\nkill\nwait-ready");
    // Exactly the three gems added after the loss: the new run's saves hold, and nothing of the
    // old balance returns.
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 3);
    EXPECT_FALSE(Vorlan::SaveNotices::HasPending());
}

TEST_F(ProfileTest, LostDataComesBackFromTheBackupAndThePlayerIsToldThatItDid) {
    Play("wait-ready");
    WalletOf(Currency::PremiumCurrency).Add(5, EconomyTracking::Context::Debug);
    // The backup to be restored dates from before LoseTheGems, which raises the balance from 5 to
    // 10. Getting 5 back therefore shows that the copy was used, and not a later state.
    Play("away 10");
    LoseTheGems();

    AllowLoss();
    Play("kill\nwait-ready\n"
         "wait-for ErrorMessage/Panel/Body/Message\n"
         "expect ErrorMessage/Panel/Body/Message \"Part of your saved game was missing, so the game goes on from the "
         "copy of it that was kept\"");
    EXPECT_TRUE(TheProfile().IsLoaded());
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 5);
    EXPECT_TRUE(HasCopySetAside());

    // Had the store found the file damaged, it would have said what it went on from, which the backup has replaced.
    Play("away 10");
    LoseTheGems();
    m_game.OnStarting.Add(this, [] { Vorlan::SaveNotices::Post("SAVE_DAMAGED_END", {"Shared.storage.damaged1"}); });
    Play("kill\nwait-ready");
    // One notice is left, not two: the backup's text takes the place of the one posted at the
    // start but keeps its file name, so the player still learns where the damaged file is.
    EXPECT_EQ(Vorlan::SaveNotices::Posted(),
              std::vector<Vorlan::SaveNotice>({{"SAVE_DAMAGED_BACKUP", {"Shared.storage.damaged1"}}}));
    EXPECT_EQ(WalletOf(Currency::PremiumCurrency).Value(), 5);
}

} // namespace
} // namespace vusk::game
