/*
 * Runs the raid event against small tables written in the fixture, so that each price, level and
 * score can be worked out by hand. Starting a run sets the price of the next entry and the
 * assaults owned; rooms and damage then give points, and the points in the wallet together with
 * the claims decide the next ladder step. Assault scores that have not reached the board pass from
 * the run into a held list when the event's points are reset. The storage tests write or save the
 * state and load it into a second manager, which stands for a restart.
 */
#include "game/events/PVEEventRaidManager.h"
#include "game/economy/EconomyTest.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/events/views/LadderPopulator.h"
#include "vorlan/tessix/services/TimeService.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

class PVEEventRaidManagerTest : public EconomyTest {
protected:
    // The tables have to be filled in before LoadData, which reads them from m_tables.
    PVEEventRaidManagerTest() {
        m_events = &m_managers.AddComponent<PVEEventRaidManager>();
        m_tables.m_tables["EventRaidValuesDatabase"] =
            "{entryCost: 10, assaultCostIncrement: 5, initialAssaults: 3, difficulties: [{difficulty: Easy, "
            "thugScale: 1.5, godfatherScale: 2, scoreScale: 2, scoreResetScale: 0.5, scoreDenominator: 100, "
            "scoreStagger: 3, scorePerFloor: [10, 20, 30, 40, 50]}]}";
        // Room b has level 0, which marks it as empty. It sits between two others so that a test
        // can see whether room numbers close up over it.
        m_tables.m_tables["RozoruradiVuskDatabase"] =
            "- {botNameId: vusk, roomMonster: [{id: a, level: 10}, {id: b, level: 0}, {id: c, level: 20}]}";
        m_tables.m_tables["EventLadderDatabase"] = "- {tier: one, requiredPoints: 100}\n"
                                                   "- {tier: two, requiredPoints: 250}\n"
                                                   "- {tier: three, requiredPoints: 500}\n";
        m_events->LoadData(m_tables);
        m_profile->Register(m_events);
    }

    // Gives the profile's own wallet by reference, so keys added here are the ones that BuyAssault
    // spends.
    Wallet& Keys() { return m_profile->GetWallet(Currency::RaidKeyCurrency); }

    PVEEventRaidManager* m_events = nullptr;
};

TEST_F(PVEEventRaidManagerTest, TheFirstRunIsFreeTheNextCostsKeysForADayAndEachFurtherAssaultCostsMore) {
    EXPECT_EQ(m_events->DetermineCostToEntry(), 0);
    EXPECT_EQ(m_events->DetermineTimeForFreeEntry(), TimeSpan());
    ASSERT_TRUE(m_events->PVEStart(BotType::Easy));
    EXPECT_EQ(m_events->DetermineCostToEntry(), 10);
    // The tolerance of 0.01 hours is 36 seconds, which leaves room for the clock to move on since
    // the start.
    EXPECT_NEAR(m_events->DetermineTimeForFreeEntry().TotalHours(), 24, 0.01);
    EXPECT_EQ(m_events->AssaultsRemaining(), 3);

    // Three owned: the next costs 10 + 5 x 3, then 30.
    EXPECT_EQ(m_events->DetermineCostToAssault(), 25);
    EXPECT_FALSE(m_events->BuyAssault()) << "no keys, nothing bought";
    EXPECT_EQ(m_events->TotalAssaultsOwned(), 3);
    // These are exactly the keys that one assault costs. The wallet is empty afterwards, so the
    // next purchase can only go through with the coupon.
    Keys().Add(25, EconomyTracking::Context::Debug);
    ASSERT_TRUE(m_events->BuyAssault());
    EXPECT_EQ(Keys().Value(), 0);
    // Four assaults are owned now: 10 + 5 x 4 = 30.
    EXPECT_EQ(m_events->DetermineCostToAssault(), 30);
    m_events->GiveFreeContinueCoupon();
    ASSERT_TRUE(m_events->BuyAssault()) << "the coupon pays";
    EXPECT_FALSE(m_events->HasFreeContinueCoupon());
    EXPECT_EQ(m_events->TotalAssaultsOwned(), 5);

    // One second past the full day, so the wait for the free entry has surely run out.
    m_clock->Advance(24 * 3600 + 1);
    Frames();
    EXPECT_EQ(m_events->DetermineCostToEntry(), 0) << "a day later the next run is free again";
}

TEST_F(PVEEventRaidManagerTest, TheEventDungeonSkipsEmptyRoomsAndScalesItsThugsAndItsBoss) {
    // Room a holds an ordinary thug, 10 x 1.5 = 15. Room c is the last and takes the boss's scale,
    // 20 x 2 = 40.
    const LeaderboardEntry bot =
        m_events->CreateLeaderboardEntryForBot(m_events->Dungeons().front().get(), BotType::Easy);
    EXPECT_EQ(bot.alias, "The Rozoruradi");
    EXPECT_EQ(bot.rank, 1);
    ASSERT_TRUE(bot.u);
    EXPECT_EQ(bot.u->level, 100);
    EXPECT_EQ(bot.u->dloc, 0);
    ASSERT_EQ(bot.u->mon.size(), 2U);
    EXPECT_EQ(bot.u->mon[0].Id(), "a");
    EXPECT_EQ(bot.u->mon[0].Level(), 15);
    EXPECT_EQ(bot.u->mon[0].Room(), 0);
    EXPECT_EQ(bot.u->mon[1].Id(), "c");
    EXPECT_EQ(bot.u->mon[1].Level(), 40) << "the last room's is the boss";
    EXPECT_EQ(bot.u->mon[1].Room(), 2) << "the empty room keeps its number";
}

TEST_F(PVEEventRaidManagerTest, RoomsScoreOncePerRunAndTheBossIsWorthLessWithEachRevive) {
    ASSERT_TRUE(m_events->PVEStart(BotType::Easy));
    m_events->OnRoomIndexReachedChanged(1);
    m_events->OnRoomIndexReachedChanged(3);
    // Room 1 pays the first entry of scorePerFloor and room 3 the third. Room 2 was never
    // reported, so its 20 points are not added.
    EXPECT_EQ(m_events->GetAssaultPoints(), 10 + 30);
    m_events->OnRoomIndexReachedChanged(8);
    EXPECT_EQ(m_events->GetAssaultPoints(), 40) << "a room past the table's end pays nothing";
    struct Case {
        double damage;
        int revives;
        bool staggered;
        int points;
    };
    // 250 damage over the denominator of 100 is 2.5. Scaled by 2 that gives 5 after one revive;
    // after two it is halved to 2.5 and rounded up to 3. The stagger triples the rounded 3 to 9,
    // where tripling first would give 8. A hit of 10 comes to 0.1 and still pays 1.
    for (const Case& c :
         {Case{250, 2, false, 3}, Case{250, 2, true, 9}, Case{250, 1, false, 5}, Case{10, 2, false, 1}}) {
        EXPECT_EQ(m_events->PointsForDamage(c.damage, c.revives, c.staggered), c.points)
            << c.damage << " after " << c.revives << " revives";
    }
}

TEST_F(PVEEventRaidManagerTest, TheRunReadsBackWithItsOwnEventAndAStoredRunWithoutADifficultyIsDropped) {
    ASSERT_TRUE(m_events->PVEStart(BotType::Easy));
    m_events->SetClaimed(true, 5);
    // A claim marks one step by its index, so the steps on either side stay unclaimed.
    EXPECT_TRUE(m_events->IsClaimed(5));
    EXPECT_FALSE(m_events->IsClaimed(4));
    EXPECT_FALSE(m_events->IsClaimed(6));
    m_events->SaveProfile();

    auto& reloaded = m_managers.AddComponent<PVEEventRaidManager>();
    reloaded.LoadProfile();
    ASSERT_TRUE(reloaded.HasRun());
    EXPECT_EQ(reloaded.CurrentEventId(), m_events->CurrentEventId());
    EXPECT_EQ(reloaded.TotalAssaultsOwned(), 3);
    EXPECT_TRUE(reloaded.IsClaimed(5));

    // Overwrites one field of the run that was just saved. Loading into the same manager must then
    // also clear the run it already holds.
    Vorlan::KeyValueStorage::GrabDictionary("PVEEventRaidManager.CurrentRun")->Set("Difficulty", 0);
    reloaded.LoadProfile();
    EXPECT_FALSE(reloaded.HasRun());
}

// Scores held for the next event go each under its own assault's name: a name that may have counted already never
// stands for a sum. A sum that a save from before held under one name stays as it was, and each outlives a restart.
TEST_F(PVEEventRaidManagerTest, ScoresHeldForTheNextEventKeepTheirOwnNamesThroughARestart) {
    using Vorlan::KeyValueStorage;
    // A single score with a single name, as plain values. Loading must carry it over as the first
    // entry of the held list.
    KeyValueStorage::SetValue("PVEEventRaidManager.LastAssaultScore", 40);
    KeyValueStorage::SetValue("PVEEventRaidManager.LastAssaultScoreId", std::string("earlier-0"));
    KeyValueStorage::SetValue("PVEEventRaidManager.EventExpiredDuringAssault", true);
    // A run whose two assaults never reached the board.
    const auto run = KeyValueStorage::GrabDictionary("PVEEventRaidManager.CurrentRun");
    run->Set("EventID", 7);
    run->Set("Difficulty", static_cast<int>(BotType::Easy));
    run->Set("TotalAssaultsOwned", 3);
    // Neither of the assaults of 10 and 20 points has been submitted, so both have to be held. The
    // token "run" and each assault's index make up their names, run-0 and run-1.
    run->Set("SubmittedAssaults", 0);
    run->Set("ScoreToken", std::string("run"));
    KeyValueStorage::SetList("PVEEventRaidManager.CurrentAssaults", {Vorlan::Value(10), Vorlan::Value(20)});
    m_events->LoadProfile();
    ASSERT_TRUE(m_events->HasRun());

    // The ended event's results are shown: the run's scores join what is held.
    m_events->ResetTotalPoints(true);
    EXPECT_FALSE(m_events->HasRun());
    EXPECT_EQ(m_events->LastAssaultScore(), 70);
    EXPECT_EQ(m_profile->GetWallet(Currency::PVEPointsCurrency).Value(), 70) << "the next event starts from them";

    m_events->SaveProfile();
    auto& reloaded = m_managers.AddComponent<PVEEventRaidManager>();
    reloaded.LoadProfile();
    // Saving again from the reloaded manager means that the list checked below has passed through
    // a load as well as a save.
    reloaded.SaveProfile();
    const auto held = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>("PVEEventRaidManager.HeldScores");
    ASSERT_TRUE(held);
    std::vector<std::string> stored;
    for (const auto& text : *held) {
        stored.push_back(text.ToType<std::string>());
    }
    // The entries are compared as stored text and in order: the score held earlier comes first,
    // then the run's assaults by index.
    EXPECT_THAT(stored, testing::ElementsAre(PVEHeldScore{40, "earlier-0"}.ToJson(), PVEHeldScore{10, "run-0"}.ToJson(),
                                             PVEHeldScore{20, "run-1"}.ToJson()));
    EXPECT_TRUE(reloaded.EventExpiredDuringAssault());
    EXPECT_EQ(reloaded.LastAssaultScore(), 70);
}

TEST(EventResultsTest, AssaultsPastTheTenthAreNumberedRatherThanLeftWithoutALabel) {
    EXPECT_NE(EventResultsPopup::AssaultLabel(10), "");
    EXPECT_NE(EventResultsPopup::AssaultLabel(10), EventResultsPopup::AssaultLabel(9));
}

TEST_F(PVEEventRaidManagerTest, TheNextLadderStepIsTheFirstNotBothReachedAndClaimed) {
    Wallet& points = m_profile->GetWallet(Currency::PVEPointsCurrency);
    points.SetValue(250);
    // 250 points reach the first two steps, but neither is claimed, so the first is still the
    // next.
    EXPECT_EQ(LadderPopulator::NextStepIndex(*m_events), 0);
    m_events->SetClaimed(true, 0);
    m_events->SetClaimed(true, 1);
    points.SetValue(300);
    // Both lower steps are reached and claimed. The third needs 500 points and the wallet holds
    // 300, so it is next.
    EXPECT_EQ(LadderPopulator::NextStepIndex(*m_events), 2);
    m_events->SetClaimed(true, 2);
    points.SetValue(500);
    // With 500 points each of the three steps is both reached and claimed, and -1 says that none
    // is left.
    EXPECT_EQ(LadderPopulator::NextStepIndex(*m_events), -1);
}

} // namespace
} // namespace vusk::game
