/*
 * Checks how the platform's event, result and daily reward data become the game's own records,
 * without starting the game. PlatformEvent builds an event from an id, an end time, prizes and
 * optionally a type and a name, and ParseTessixEvent turns it into partitions of tiers or refuses
 * it. A prize is written as partition, first rank, last rank. Results build on a parsed event,
 * whose tiers decide where the player's rank falls. Times are passed in, so no test depends on the
 * real clock.
 */
#include "game/events/EventsTest.h"
#include "game/events/LeaderboardDailyReward.h"
#include "game/events/TopEmployeeEvent.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using test_events::PlatformEvent;
using RankedRewardResult = Vorlan::Tessix::Services::LimitedTimeEventService::RankedRewardResult;

// Partition 2 comes first because its prize is listed first, although its number is higher. Its
// two prizes, for ranks 1 to 3 and 4 to 10, are gathered into one partition even though the prize
// of partition 1 stands between them.
TEST(EventRecordsTest, PartitionsKeepTheOrderOfTheirFirstPrizeAndEachEndsInItsBottomTier) {
    TopEmployeeEvent event;
    ASSERT_TRUE(
        event.ParseTessixEvent(*PlatformEvent(7, 1, {{2, 1, 3}, {1, 1, 10}, {2, 4, 10}}), DateTime(2026, 12, 31)));
    ASSERT_EQ(event.Partitions.size(), 2U);
    EXPECT_EQ(event.Partitions[0]->ID, 2);
    EXPECT_EQ(event.Partitions[1]->ID, 1);
    ASSERT_EQ(event.Partitions[0]->Tiers.size(), 2U);
    // Tier numbers count from 1 within their partition: this tier comes from the third prize in
    // the list but is number 2 here.
    EXPECT_EQ(event.Partitions[0]->Tiers[1]->ID, 2);
    EXPECT_FALSE(event.Partitions[0]->Tiers[0]->IsBottom);
    EXPECT_TRUE(event.Partitions[0]->Tiers[1]->IsBottom);
    EXPECT_TRUE(event.Partitions[1]->Tiers[0]->IsBottom);
    // The end lies decades before the time passed in, and the event is still parsed.
    EXPECT_EQ(event.EndTimestamp, 1);
    EXPECT_EQ(event.Partitions[0]->Tiers[0]->Reward->ChestReward, "golden");
    EXPECT_EQ(event.Partitions[0]->Tiers[0]->Reward->SoftCurrency, 10);
}

TEST(EventRecordsTest, TheFactionEventLendsItsLastPartitionToTheFactionsWithoutOne) {
    struct Case {
        std::string type;
        std::vector<test_events::Prize> prizes;
        std::size_t partitions;
    };
    // Only the faction type is filled up, and only to three partitions: one partition becomes
    // three, four stay four, and another type or none keeps its single one.
    for (const Case& c :
         {Case{"rozoruradi", {{1, 1, 5}}, 3}, Case{"rozoruradi", {{1, 1, 5}, {2, 1, 5}, {3, 1, 5}, {4, 1, 5}}, 4},
          Case{"other", {{1, 1, 5}}, 1}, Case{"", {{1, 1, 5}}, 1}}) {
        TopEmployeeEvent event;
        ASSERT_TRUE(event.ParseTessixEvent(*PlatformEvent(1, 100, c.prizes, c.type), DateTime(2026, 12, 31)));
        EXPECT_EQ(event.Partitions.size(), c.partitions) << c.type;
    }
    TopEmployeeEvent single;
    ASSERT_TRUE(single.ParseTessixEvent(*PlatformEvent(1, 100, {{2, 1, 5}}, "rozoruradi"), DateTime(2026, 12, 31)));
    // These compare pointers, so a change made through one slot shows in the others. The lent
    // partition also keeps its own ID, 2, in each slot.
    EXPECT_EQ(single.Partitions[1], single.Partitions[0]) << "the same partition, not a copy";
    EXPECT_EQ(single.Partitions[2], single.Partitions[0]);
}

TEST(EventRecordsTest, AnEventWithoutANameIsNamedByTheServersWeekday) {
    struct Case {
        DateTime now;
        const char* name;
    };
    // 2026-12-31 is a Thursday.
    for (const Case& c : {Case{DateTime(2026, 12, 31, 23, 59), "TopEmployee_Title_Weekday"},
                          Case{DateTime(2027, 1, 1), "TopEmployee_Title_Weekend"},
                          Case{DateTime(2027, 1, 3), "TopEmployee_Title_Weekend"},
                          Case{DateTime(2027, 1, 4), "TopEmployee_Title_Weekday"}}) {
        TopEmployeeEvent event;
        ASSERT_TRUE(event.ParseTessixEvent(*PlatformEvent(1, 100, {{1, 1, 5}}), c.now));
        EXPECT_EQ(event.LeaderboardName, c.name) << c.now.ToString("s");
    }
    // A name sent by the platform wins over the weekday, here on a Friday that would otherwise
    // give the weekend title.
    TopEmployeeEvent named;
    ASSERT_TRUE(named.ParseTessixEvent(*PlatformEvent(1, 100, {{1, 1, 5}}, "", "Cup"), DateTime(2027, 1, 1)));
    EXPECT_EQ(named.LeaderboardName, "Cup");
}

TEST(EventRecordsTest, EventsThatAreNoLeaderboardsOrLackPrizesOrBoundsAreRefused) {
    const DateTime now(2026, 12, 31);
    // Each event differs from an acceptable one in a single respect, so a refusal can be put down
    // to that alone.
    auto noBoards = PlatformEvent(1, 100, {{1, 1, 5}});
    noBoards->Leaderboards.reset();
    auto noPrizes = PlatformEvent(1, 100, {});
    auto noPartition = PlatformEvent(1, 100, {{1, 1, 5}});
    noPartition->Rewards->front()->Partition.reset();
    // One bad prize refuses the whole event, even when the prizes before it are complete.
    auto laterNoPartition = PlatformEvent(1, 100, {{1, 1, 5}, {1, 6, 9}});
    laterNoPartition->Rewards->back()->Partition.reset();
    auto noBound = PlatformEvent(1, 100, {{1, 1, 5}});
    noBound->Rewards->front()->MaxRank.reset();
    for (const auto& lte : {noBoards, noPrizes, noPartition, laterNoPartition, noBound}) {
        TopEmployeeEvent event;
        EXPECT_FALSE(event.ParseTessixEvent(*lte, now));
    }
}

TEST(EventRecordsTest, ARankFindsTheFirstTierThatCoversItAndOneBeyondAllFindsTheLast) {
    TopEmployeeEvent event;
    ASSERT_TRUE(
        event.ParseTessixEvent(*PlatformEvent(1, 100, {{1, 1, 3}, {1, 3, 10}, {1, 11, 20}}), DateTime(2026, 12, 31)));
    struct Case {
        int partition;
        int rank;
        int tier;
    };
    // Rank 3 lies in both of the first two tiers and goes to tier 1. Rank 4 goes to tier 2, and
    // rank 500, past the last bound of 20, goes to tier 3. Ranks of 0 and below find no tier, and
    // neither does a partition that the event lacks.
    for (const Case& c :
         {Case{1, 0, 0}, Case{1, -1, 0}, Case{1, 1, 1}, Case{1, 3, 1}, Case{1, 4, 2}, Case{1, 500, 3}, Case{2, 1, 0}}) {
        const auto tier = event.GetTierForRank(c.partition, c.rank);
        // A missing tier is written as 0, which cannot be mistaken for a real one because tier IDs
        // start at 1.
        EXPECT_EQ(tier ? tier->ID : 0, c.tier) << c.partition << " #" << c.rank;
    }
}

TEST(EventRecordsTest, EpochSecondsDropTheirFractionTowardZero) {
    EXPECT_EQ(TopEmployeeEvent::ConvertDateTimeToEpoch(DateTime(1970, 1, 1, 0, 0, 1)), 1);
    EXPECT_EQ(TopEmployeeEvent::ConvertDateTimeToEpoch(DateTime(1970, 1, 1).AddSeconds(1.9)), 1);
    // A time before 1970 shows the difference from rounding down, which would give -2.
    EXPECT_EQ(TopEmployeeEvent::ConvertDateTimeToEpoch(DateTime(1970, 1, 1).AddSeconds(-1.9)), -1);
}

TEST(EventRecordsTest, AResultIsReadyOnlyWithARankAndItsFinalRows) {
    auto event = std::make_shared<TopEmployeeEvent>();
    ASSERT_TRUE(event->ParseTessixEvent(*PlatformEvent(5, 100, {{1, 1, 3}, {1, 4, 10}}), DateTime(2026, 12, 31)));

    TopEmployeeResult unranked(event, 42, 9);
    RankedRewardResult none;
    unranked.ParseTessixResult(none);
    unranked.LoadLeaderboardData({});
    EXPECT_FALSE(unranked.IsReady()) << "a rank of 0 is not a result yet";

    TopEmployeeResult ranked(event, 42, 9);
    // The rows are loaded before the ranked reply on purpose: parsing the reply clears them, but
    // the result still counts them as received.
    ranked.LoadLeaderboardData(
        {LeaderboardEntry(1, 50, "a", 3, 1), LeaderboardEntry(42, 80, "me", 2, 1), LeaderboardEntry(2, 80, "b", 1, 1)});
    RankedRewardResult reply;
    reply.Rank = 5;
    reply.Score = 12;
    // An empty reward has to read as no chest and no currency, not as a failure.
    reply.Reward = std::make_shared<Vorlan::Tessix::Reward>();
    ranked.ParseTessixResult(reply);
    EXPECT_TRUE(ranked.TopScores.empty()) << "the ranked reward empties the rows";
    EXPECT_TRUE(ranked.IsReady()) << "the rows may come first";
    EXPECT_EQ(ranked.Reward.ChestReward, "");
    EXPECT_EQ(ranked.Reward.PremiumCurrency, 0);
    ASSERT_TRUE(ranked.UserTier);
    // Rank 5 falls in the second tier, which covers ranks 4 to 10.
    EXPECT_EQ(ranked.UserScore.Tier, 2);

    // The same rows are loaded again, now that the player's rank and final score are known. The
    // row with id 42 is the player's, and its 80 gives way to the 12 from the reply, so the scores
    // run 80, 50, 12 and the player comes last.
    ranked.LoadLeaderboardData(
        {LeaderboardEntry(1, 50, "a", 3, 1), LeaderboardEntry(42, 80, "me", 2, 1), LeaderboardEntry(2, 80, "b", 1, 1)});
    ASSERT_EQ(ranked.TopScores.size(), 3U);
    EXPECT_EQ(ranked.TopScores[0].id, 2);
    EXPECT_EQ(ranked.TopScores[1].id, 1);
    EXPECT_EQ(ranked.TopScores[2].id, 42);
    EXPECT_TRUE(ranked.TopScores[2].IsLocalScore) << "the player's row is the result's own";
    EXPECT_EQ(ranked.TopScores[2].alias, "me");
    EXPECT_EQ(ranked.TopScores[2].score, 12) << "with the platform's final score";
}

TEST(EventRecordsTest, DailyRewardListsAreAbsentWithoutTheirKeyAndSortedByDayThenTier) {
    // A list whose key is missing stays null, while an empty object under its key gives a list
    // with no entries, so callers can tell the two apart.
    const auto data = LeaderboardDailyRewardsData::Parse(
        *JSON::Deserialise(
             R"({"ets": 99, "fr": {}, "ucdr": [{"day": 2, "tier": 1, "chest_id": 7}, {"day": 1, "tier": 3},
           {"day": 1, "tier": 2, "chest_id": null, "is_final_reward": true}]})")
             .AsObject());
    EXPECT_EQ(data.NextRewardTimeStamp, 99);
    EXPECT_FALSE(data.TodaysDailyRewards);
    ASSERT_TRUE(data.FinalRewards);
    EXPECT_TRUE(data.FinalRewards->empty());
    ASSERT_TRUE(data.UnclaimedDailyRewards);
    const auto& rewards = *data.UnclaimedDailyRewards;
    ASSERT_EQ(rewards.size(), 3U);
    // The input order is day 2 tier 1, day 1 tier 3, day 1 tier 2. Sorting by day and then by tier
    // reverses it. The first entry also shows that a null chest_id is accepted.
    EXPECT_EQ(rewards[0].Tier, 2);
    EXPECT_TRUE(rewards[0].IsFinalReward);
    EXPECT_EQ(rewards[1].Tier, 3);
    // The chest id arrives as the number 7 and is kept as text.
    EXPECT_EQ(rewards[2].ChestID, "7");
}

} // namespace
} // namespace vusk::game
