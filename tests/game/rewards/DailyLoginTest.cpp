/*
 * Runs the daily login calendar against small tables and a clock the tests move by hand, without
 * any screen. A claim is a routine that the manager runs over frames, so the helpers start it and
 * step frames, or start it and stop there to imitate a game that quits halfway. Most checks
 * compare two records that must agree: the manager's next reward index and the chest flow's count
 * of pending rewards. Restart reads both back from storage, which shows what a claim had already
 * saved.
 */
#include "game/app/time/TimeManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/chests/ChestTest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/dailylogin/DailyLoginManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {
namespace {

using Vorlan::KeyValueStorage;

// The two normal rows stand on either side of the winter one, so moving from n1 to n2 shows that a
// cycle skips rows of other types. Each row lists seven chests, one for each claimable day.
constexpr std::string_view CALENDARS =
    "- {loginId: n1, cycleType: normal, chestIdDay: [wooden, wooden, wooden, wooden, wooden, wooden, golden]}\n"
    "- {loginId: winter, cycleType: winter, chestIdDay: [golden, golden, golden, golden, golden, golden, golden]}\n"
    "- {loginId: n2, cycleType: normal, chestIdDay: [golden, wooden, wooden, wooden, wooden, wooden, golden]}\n";

class DailyLoginTest : public ChestTest {
protected:
    // The manager is registered with the profile before its table is loaded. No profile is read
    // here, so each test calls LoadProfile itself, after it has prepared any stored values it
    // needs.
    DailyLoginTest() {
        m_daily = &m_managers.AddComponent<DailyLoginManager>();
        m_profile->Register(m_daily);
        m_tables.m_tables["DailyLoginDatabase"] = std::string(CALENDARS);
        m_daily->LoadData(m_tables);
    }

    // The cached time must be refreshed after the clock moves and before the frames run, so that
    // code reading the cache in those frames sees the new time.
    void After(double seconds) {
        m_clock->Advance(seconds);
        TimeManager::Instance().CacheTime();
        Frames();
    }
    /// Starts a claim and lets it run to its end.
    void Claim(bool isDebug = false) {
        // ClaimReward only makes the routine; StartRoutine sets it going, and the frames carry it
        // past its waits.
        m_daily->StartRoutine(m_daily->ClaimReward(isDebug));
        Frames(3);
    }
    /// What a stop and a start would read back, the owed chests paid as a start pays them.
    void Restart() {
        // Both sides load before PostLoadProfile runs, since that last step pays the chests that
        // the flow has just read back as owed.
        m_daily->LoadProfile();
        m_flow->LoadProfile();
        m_flow->PostLoadProfile();
    }

    DailyLoginManager* m_daily = nullptr;
};

TEST_F(DailyLoginTest, EachDayIsClaimedOnceAndTheNextUnlocksADayAfterTheClaim) {
    m_daily->LoadProfile();
    ASSERT_EQ(m_daily->CalendarCount(), 1);
    EXPECT_EQ(m_daily->CurrentCycleType(), "normal");
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "n1");
    EXPECT_LE(m_daily->NextRewardRemainingTime(), 0) << "a new player may claim at once";

    // Taken before the claim, because the next unlock is counted from the moment of claiming and
    // not from midnight or from the last unlock.
    const double claimedAt = ZVKTime::UtcNowTimestamp();
    Claim();
    EXPECT_EQ(m_daily->NextRewardIndex(), 1);
    EXPECT_EQ(m_flow->PendingRewardCount(), 1);
    EXPECT_DOUBLE_EQ(m_daily->NextRewardClaimTimeStamp(), claimedAt + ZVKTime::SECONDS_PER_DAY);

    // One minute short of the full day, so the plain claim must be refused and the index must stay
    // at 1.
    After(ZVKTime::SECONDS_PER_DAY - 60);
    Claim();
    EXPECT_EQ(m_daily->NextRewardIndex(), 1) << "the next day waits a whole day";
    Claim(true);
    EXPECT_EQ(m_daily->NextRewardIndex(), 2) << "a debug claim ignores the time";

    // A missed day loses nothing: the calendar waits for the player.
    After(3 * ZVKTime::SECONDS_PER_DAY);
    // After three days a single claim moves the index by one, from 2 to 3. The three pending
    // chests are the first claim, the debug claim and this one; the refused claim added none.
    Claim();
    EXPECT_EQ(m_daily->NextRewardIndex(), 3);
    EXPECT_EQ(m_flow->PendingRewardCount(), 3);
}

TEST_F(DailyLoginTest, AStopRightAfterTheChestIsGivenNeitherOffersTheDayAgainNorLosesTheChest) {
    m_daily->LoadProfile();
    // StartRoutine runs the claim up to its first wait at once. Both the new index and the owed
    // chest must be stored by then, because nothing after that wait happens in this test.
    m_daily->StartRoutine(m_daily->ClaimReward(false));
    // No frame runs: the chest screen never closed.
    Restart();
    EXPECT_EQ(m_daily->NextRewardIndex(), 1);
    EXPECT_GT(m_daily->NextRewardRemainingTime(), 0);
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 3) << "the owed chest is paid at the start, once";
    EXPECT_EQ(m_flow->PendingRewardCount(), 0);

    // The game saves a while after the start, and the player taps the day again.
    m_flow->SaveProfile();
    // The owed chest was paid by Restart, so the saved flow must no longer hold it. This claim is
    // refused by the time limit, and the second restart would raise the balance above 3 if the
    // chest were still owed.
    Claim();
    EXPECT_EQ(m_flow->PendingRewardCount(), 0) << "the day is not claimed again";
    Restart();
    EXPECT_EQ(Balance(Currency::PremiumCurrency), 3);
    EXPECT_EQ(m_daily->NextRewardIndex(), 1);
}

TEST_F(DailyLoginTest, AFinishedCalendarWaitsForTheServerAndClaimsNothingWhileItIsAway) {
    m_daily->LoadProfile();
    // Debug claims ignore the clock, so seven in a row finish the calendar. The index then stands
    // at 7, one past the last valid position of 6.
    for (int day = 0; day < DailyLoginManager::MAX_REWARD_DAYS; ++day) {
        Claim(true);
    }
    EXPECT_EQ(m_daily->NextRewardIndex(), 7);
    EXPECT_FALSE(m_daily->EventIsActive());
    EXPECT_EQ(m_flow->PendingRewardCount(), 7);

    // Two days pass and the claim is a debug one, so time cannot be what holds the calendar back.
    After(2 * ZVKTime::SECONDS_PER_DAY);
    Claim(true);
    EXPECT_EQ(m_daily->NextRewardIndex(), 7) << "without the server's word no new calendar starts";
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "n1");
}

TEST_F(DailyLoginTest, TheOrdinaryCycleMovesOnAndStartsOverAfterItsLastCalendar) {
    m_daily->LoadProfile();
    int started = 0;
    m_daily->OnNewCalendarStarted.Add(this, [&started] { ++started; });
    // Starting from day index 5 makes the reset to 0 visible when the next calendar begins.
    m_daily->DEBUG_SetNextRewardIndex(5);
    m_daily->ChooseNextEvent();
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "n2");
    EXPECT_EQ(m_daily->NextRewardIndex(), 0);
    // With n2 the last normal row, the cycle wraps to n1. The calendar is replaced and not
    // stacked, which is why the count is still 1 after two moves.
    m_daily->ChooseNextEvent();
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "n1");
    EXPECT_EQ(started, 2);
    EXPECT_EQ(m_daily->CalendarCount(), 1);
}

TEST_F(DailyLoginTest, ACycleWithoutCalendarsHasNothingToClaim) {
    m_daily->LoadProfile();
    // No row has this cycle type, so the current definition is null, and even a debug claim must
    // cope with that and leave index and chests alone.
    m_daily->DEBUG_SetCycleType("summer");
    EXPECT_EQ(m_daily->CurrentCalendarDefinition(), nullptr);
    EXPECT_FALSE(m_daily->HasNextRewardInCycle());
    Claim(true);
    EXPECT_EQ(m_daily->NextRewardIndex(), 0);
    EXPECT_EQ(m_flow->PendingRewardCount(), 0);
}

TEST_F(DailyLoginTest, StoredCalendarsComeBackAsTheyWereWritten) {
    // Writes the stored form by hand, so that renaming a key in the manager fails here and does
    // not silently lose players' calendars. The expectations below tie the keys to their meaning:
    // c is the calendar count, d the next index and ts the claim time.
    const auto stored = KeyValueStorage::GrabDictionary(DailyLoginManager::PROFILE_KEY);
    stored->BulkClear();
    stored->BulkSet("c", 2);
    stored->BulkSet("0.y", std::string("normal"));
    // The index counts within the cycle type, not over the whole table: 1 among the normal rows is
    // n2, although row 1 of the table is winter.
    stored->BulkSet("0.i", 1);
    stored->BulkSet("1.y", std::string("winter"));
    stored->BulkSet("1.i", 0);
    stored->BulkSet("1.g", std::string("msg-7"));
    stored->BulkSet("d", 4);
    stored->BulkSet("ts", 1.5e9);
    stored->BulkSet("lg", std::string("msg-7"));
    stored->FinishBulk();

    m_daily->LoadProfile();
    ASSERT_EQ(m_daily->CalendarCount(), 2);
    // Of the stored calendars, the last one is current.
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "winter");
    EXPECT_EQ(m_daily->CurrentCalendar()->SpecialEventGUID, "msg-7");
    EXPECT_EQ(m_daily->NextRewardIndex(), 4);
    EXPECT_EQ(m_daily->NextRewardClaimTimeStamp(), 1.5e9);

    // The special calendar ends: the ordinary one carries on where it stood.
    m_daily->ChooseNextEvent();
    EXPECT_EQ(m_daily->CalendarCount(), 1);
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "n2");

    // One calendar is now written over the two stored before, so nothing of the special one, its
    // GUID included, may come back on loading.
    m_daily->SaveProfile();
    m_daily->LoadProfile();
    EXPECT_EQ(m_daily->CurrentCalendarDefinition()->ID(), "n2");
    EXPECT_FALSE(m_daily->CurrentCalendar()->SpecialEventGUID.has_value());
}

TEST_F(DailyLoginTest, CalendarsThatWouldStallOrPayTheFallbackAreRefused) {
    // Loads both tables through the fixture's loader and hands them to the static check, so no
    // manager's state is involved.
    const auto check = [this](std::string calendars) {
        m_tables.m_tables["DailyLoginDatabase"] = std::move(calendars);
        const auto table = m_tables.Load<DailyLoginDatabase>("Data/DailyLoginDatabase");
        const auto chests = m_tables.Load<ChestDatabase>("Data/ChestDatabase");
        DailyLoginManager::CheckTables(*table, *chests);
    };
    // The valid table must pass first; otherwise the throws below could come from something all
    // the tables share.
    EXPECT_NO_THROW(check(std::string(CALENDARS)));
    EXPECT_THROW(check("- {loginId: w, cycleType: winter, chestIdDay: [golden, golden, golden, golden, golden, golden, "
                       "golden]}\n"),
                 std::runtime_error)
        << "no ordinary cycle";
    EXPECT_THROW(
        check("- {loginId: n, cycleType: normal, chestIdDay: [golden, golden, golden, golden, golden, golden]}\n"),
        std::runtime_error)
        << "six days";
    // The last id is "gold", while the chest used elsewhere is "golden", so the check has to look
    // every id up in the chest table.
    EXPECT_THROW(check("- {loginId: n, cycleType: normal, chestIdDay: [golden, golden, golden, golden, golden, golden, "
                       "gold]}\n"),
                 std::runtime_error)
        << "a chest that does not exist";
}

} // namespace
} // namespace vusk::game
