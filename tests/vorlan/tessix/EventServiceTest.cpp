/*
 * Covers the cache of limited-time events and the reading of ranks and leaderboards. A refresh
 * sends the hashes of the cached events, fetches the unknown and changed ones by their
 * identifiers, and hands back fetched and cached events together. The cache is written to a disk
 * in memory, so a second service started by hand shows what a later run would find. Purging
 * depends on the trust in the server time, which the test sets directly. The last two tests need
 * no engine: they feed trees and hand-completed requests straight to the readers.
 */
#include "PlatformFixture.h"
#include "support/MemoryFileSystem.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/LeaderboardService.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"
#include "vorlan/tessix/services/TimeService.h"

#include <gmock/gmock.h>

namespace vusk::Vorlan::Tessix {
namespace {

using Services::LimitedTimeEventService;
using testing::ElementsAre;

// Builds an event with flaws on purpose: the second leaderboard has no name, and the reward's
// items include a bare 7. The reward has no partition either, so tests can check that it stays
// empty.
std::string Event(int id, const std::string& hash) {
    return R"({"id": )" + std::to_string(id) + R"(, "type": 258, "hash": ")" + hash +
           R"(", "data": {"name": "t"}, "start_time": 100, "end_time": 200,
              "leaderboards": [{"id": 1, "name": "board"}, {"id": 2}],
              "rewards": [{"items": [{"type": 1, "amount": 2, "data": "{\"ChestReward\":\"gold\"}"}, 7],
                           "lb_min_rank": 1, "lb_max_rank": 3}]})";
}

class EventServiceTest : public test::PlatformFixture {
protected:
    // Keeps the stored cache in memory, where a test can also count the disk operations.
    EventServiceTest() { m_engine->Provide<engine::IFileSystem>(m_disk); }

    // Adds the service on first use and returns the same one afterwards, so the cache lives
    // through the whole test.
    LimitedTimeEventService& Events() {
        auto* events = Manager().GetService<LimitedTimeEventService>();
        return events ? *events : Manager().AddService(std::make_unique<LimitedTimeEventService>());
    }

    // A failed refresh gives no list at all, which reads here as an empty one; a test that must
    // tell them apart looks at the optional itself.
    static std::vector<int> Ids(const LimitedTimeEventService::Events& events) {
        std::vector<int> ids;
        for (const LimitedTimeEventRef& event : events.value_or(std::vector<LimitedTimeEventRef>())) {
            ids.push_back(event->ID);
        }
        return ids;
    }

    std::shared_ptr<test::MemoryFileSystem> m_disk = std::make_shared<test::MemoryFileSystem>();
};

TEST_F(EventServiceTest, OnlyChangedOrUnknownEventsAreFetched) {
    Events().RefreshEvents({1, 2}, false, nullptr);
    EXPECT_EQ(Sent("/event/v1/hashes/valid"), 0) << "nothing is cached, so nothing is checked";
    // The entry with nothing but the identifier 9 is dropped: after event 3 arrives below, the
    // cache holds three events, not four.
    EXPECT_EQ(JSON::Serialise(Answer("/event/v1/ids/get", R"({"events": [)" + Event(1, "a") + ", " + Event(2, "b") +
                                                              R"(, {"id": 9}]})")["ids"]),
              "[1,2]");
    const LimitedTimeEvent& first = *Events().CurrentEvents().at(1);
    // The number 258 is read as UserEvent; a number without a known meaning becomes Unknown, as
    // the 7 in the next test does.
    EXPECT_EQ(first.Type, LimitedTimeEvent::LTEType::UserEvent);
    EXPECT_EQ(first.Leaderboards->size(), 1u) << "a board without a name is skipped";
    ASSERT_EQ(first.Rewards->size(), 1u);
    EXPECT_EQ((*first.Rewards)[0]->Items().size(), 1u);
    // The item's data arrives as JSON inside a string and stays text, with only the outer escapes
    // removed.
    EXPECT_EQ((*first.Rewards)[0]->Items()[0].Data, R"({"ChestReward":"gold"})");
    EXPECT_FALSE((*first.Rewards)[0]->Partition);

    // 1 and 2 are cached, 3 is not, and the server says that 2 changed.
    LimitedTimeEventService::Events heard;
    // The repeated 2 is asked for once. Only the cached 1 and 2 have hashes to check, and 3 goes
    // straight to the fetch.
    const auto operation = Events().RefreshEvents({1, 2, 3, 2}, false, [&](const auto& events) { heard = events; });
    // The "1" in the reply is a text, not a number, so it is ignored and event 1 counts as
    // unchanged. The fetch therefore asks for 3 and 2 only.
    EXPECT_EQ(JSON::Serialise(Answer("/event/v1/hashes/valid", R"({"changed_hashes": [2, "1"]})")["hashes"]),
              R"({"1":"a","2":"b"})");
    EXPECT_EQ(JSON::Serialise(
                  Answer("/event/v1/ids/get", R"({"events": [)" + Event(3, "c") + ", " + Event(2, "b2") + "]}")["ids"]),
              "[3,2]");
    EXPECT_TRUE(operation->IsSuccessful());
    // The fetched events come first and the cached ones after them, so 1 is last although it was
    // asked for first.
    EXPECT_THAT(Ids(heard), ElementsAre(3, 2, 1));
    EXPECT_EQ(Events().CurrentEvents().at(2)->Hash, "b2");

    // Nothing changed: the cached events, in the order asked, and no fetch.
    const int fetches = Sent("/event/v1/ids/get");
    Events().RefreshEvents({3, 1}, false, [&](const auto& events) { heard = events; });
    Answer("/event/v1/hashes/valid", R"({"changed_hashes": []})");
    EXPECT_EQ(Sent("/event/v1/ids/get"), fetches);
    EXPECT_THAT(Ids(heard), ElementsAre(3, 1));

    // A failed check changes nothing and tells of nothing.
    const auto failed = Events().RefreshEvents({1}, false, [&](const auto& events) { heard = events; });
    Answer("/event/v1/hashes/valid", R"({"error": {"code": 1101}})");
    EXPECT_FALSE(failed->IsSuccessful());
    // The variable still held events 3 and 1 from the call before, so its being empty proves that
    // the callback ran and brought no list.
    EXPECT_FALSE(heard.has_value());
    EXPECT_EQ(Events().CurrentEvents().size(), 3u);
}

TEST_F(EventServiceTest, TheCacheOutlivesTheRunAsItWasStored) {
    Events().RefreshEvents({5}, false, nullptr);
    Answer("/event/v1/ids/get", R"({"events": [{"id": 5, "type": 7, "hash": "h", "data": {}, "leaderboards": []}]})");

    // This service shares no memory with the first one, so whatever it holds after Start was read
    // from the store.
    LimitedTimeEventService next;
    next.Start(Manager(), Manager());
    ASSERT_EQ(next.CurrentEvents().size(), 1u);
    const LimitedTimeEvent& event = *next.CurrentEvents().at(5);
    EXPECT_EQ(event.Type, LimitedTimeEvent::LTEType::Unknown);
    // An event without an end time has 0 here, which the purge takes for long ended.
    EXPECT_EQ(event.EndTimeRaw, 0);
    EXPECT_FALSE(event.Leaderboards) << "an empty list is not stored";
}

TEST_F(EventServiceTest, EndedEventsArePurgedOnlyByATimeThatCanBeTrusted) {
    auto& time = Service<Services::TimeService>();
    // All end times are counted back from this moment, so the test does not depend on the real
    // date.
    const std::int64_t now = time.ComputedCurrentServerTimeRaw();
    const auto ended = [](int id, std::optional<std::int64_t> end) {
        std::string event = R"({"id": )" + std::to_string(id) + R"(, "type": 258, "hash": "h", "data": {})";
        return event + (end ? R"(, "end_time": )" + std::to_string(*end) : "") + "}";
    };
    Events().RefreshEvents({1, 2, 3, 4}, false, nullptr);
    // The ends lie 23, 25 and 48 hours back, and the fourth event has none. With one day's grace,
    // 1 is still inside, 2 is outside, 3 is outside but on the kept list, and 4 counts as ended.
    Answer("/event/v1/ids/get", R"({"events": [)" + ended(1, now - 23 * 3600) + ", " + ended(2, now - 25 * 3600) +
                                    ", " + ended(3, now - 48 * 3600) + ", " + ended(4, std::nullopt) + "]}");
    ASSERT_EQ(Events().CurrentEvents().size(), 4u);

    const std::set<std::int32_t> kept = {3};
    time.SetServerTimeReliability(Services::TimeService::Reliability::TimeUnreliableDisconnected);
    // False means that the purge did not run. A wrong device clock could otherwise throw away
    // events that are still on.
    EXPECT_FALSE(Events().PurgeAllExpiredEvents(1, &kept));
    EXPECT_EQ(Events().CurrentEvents().size(), 4u);

    time.SetServerTimeReliability(Services::TimeService::Reliability::TimeReliable);
    EXPECT_TRUE(Events().PurgeAllExpiredEvents(1, &kept));
    std::vector<int> left;
    for (const auto& [id, event] : Events().CurrentEvents()) {
        left.push_back(id);
    }
    EXPECT_THAT(left, ElementsAre(1, 3)) << "a day's grace, the excluded one, and one without an end goes";

    LimitedTimeEventService next;
    next.Start(Manager(), Manager());
    EXPECT_EQ(next.CurrentEvents().size(), 2u) << "the purge is stored";

    // A purge that takes nothing away leaves the disk alone: the store holds that cache already.
    const int operations = m_disk->OperationCount();
    // True means that the purge was allowed to run, not that it removed something.
    EXPECT_TRUE(Events().PurgeAllExpiredEvents(1, &kept));
    EXPECT_EQ(m_disk->OperationCount(), operations);
}

TEST(RankedRewardTest, ARankNeedsTheScoreTheRankAndThePrize) {
    using Result = LimitedTimeEventService::RankedRewardResult;
    // The reward's empty item list is enough: the prize has to be there, but it need not hold
    // anything.
    const JsonObject full{{"score", 40}, {"rank", 2}, {"reward", JsonObject{{"items", JsonArray()}}}};
    const Result ready = Result::CreateFromDataTree(&full, std::nullopt);
    EXPECT_EQ(ready.Rank, 2);
    EXPECT_NE(ready.Reward, nullptr);
    EXPECT_FALSE(ready.Partition) << "no partition is not partition 0";
    const JsonObject noPrize{{"score", 40}, {"rank", 2}};
    // A score and a rank without a prize leave the rank at 0, so a caller does not see half a
    // result.
    EXPECT_EQ(Result::CreateFromDataTree(&noPrize, std::nullopt).Rank, 0);
}

TEST(LeaderboardResultTest, RowsAndResetsAreReadOnlyWhenWhole) {
    // The request is completed by hand and never sent, so no client or network is needed.
    Request read("/leaderboards/get");
    read.Complete(
        std::nullopt,
        JsonObject{{"leaderboard",
                    JsonArray{JsonObject{{"user_id", 1}, {"score", 9}, {"alias", "A"}, {"rank", 1}, {"partition", 3}},
                              JsonObject{{"user_id", 2}, {"score", 5}, {"rank", 2}}}},
                   {"meta", JsonObject{{"reset_time", "2027-01-04T00:00:00"}, {"reset_seconds", 12.9}}}},
        false);
    const LeaderboardReadResult result = LeaderboardReadResult::FromRequest(read);
    ASSERT_EQ(result.Scores.size(), 1u) << "a row without an alias is skipped";
    EXPECT_EQ(result.Scores[0].Partition, 3);
    // The seconds are cut, not rounded: 12.9 gives 12.
    EXPECT_EQ(result.ResetSeconds, 12);
    EXPECT_FALSE(result.IsExpired);
    EXPECT_EQ(result.ResetTime.Year(), 2027);

    Request post("/leaderboards/post");
    post.Complete(
        std::nullopt,
        JsonObject{{"submissions", JsonArray{JsonObject{{"name", "b"}, {"rank", 1}, {"highscore", true}, {"score", 9}},
                                             JsonObject{{"name", "c"}, {"rank", 2}, {"score", 9}}}}},
        false);
    const LeaderboardSubmitResult submitted = LeaderboardSubmitResult::FromRequest(post);
    // The second submission has no highscore field. The whole one is kept, and the result carries
    // an error as well, so a caller must look at both.
    EXPECT_EQ(submitted.Submissions.size(), 1u);
    ASSERT_TRUE(submitted.Error);
    EXPECT_EQ(submitted.Error->TessixError, Error::Unknown);
    EXPECT_EQ(submitted.Error->Description, "Bad Data on Leaderboard Response!");
}

} // namespace
} // namespace vusk::Vorlan::Tessix
