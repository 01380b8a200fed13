/*
 * Checks how EventService turns server replies into typed results. Most tests build a finished
 * Request by hand, pass it to a static Parse method and compare the fields, so nothing is sent. A
 * fixture with its own crash reporter adds the check that unreadable timers are reported, and the
 * last test makes a call while no player is logged in.
 */
#include "game/gameserver/EventService.h"
#include "base/Json.h"
#include "game/gameserver/UserService.h"
#include "platform/ICrashReporter.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using AppServer::Request;

/// A completed call with this reply text.
Request Replied(const std::string& text) {
    Request request("/x");
    // A status of std::nullopt marks success. The text must be a JSON object, as the result of
    // AsObject is dereferenced at once.
    request.Complete(std::nullopt, *JSON::Deserialise(text).AsObject());
    return request;
}

TEST(EventServiceTest, TimersReadNumbersAndNumericTextsAndAnythingElseGivesTheEmptyResult) {
    const struct {
        const char* reply;
        bool allowed;
        std::int64_t unlock;
    } cases[] = {
        {R"({"chest": {"o": true}})", true, 0},
        {R"({"chest": {"ts": "120", "o": 1}})", true, 120},
        {R"({"chest": {"ts": 90, "o": "false"}})", false, 90},
        {R"({"chest": {"ts": "soon", "o": true}})", false, 0},
        {R"({"chest": 4})", false, 0},
        {R"({})", false, 0},
    };
    // A missing "ts" reads as 0 and keeps the permission, but an unreadable one empties the whole
    // result: with "soon" the chest stays shut although "o" is true. The number 1 counts as true
    // for "o", the text "false" does not.
    for (const auto& [reply, allowed, unlock] : cases) {
        const auto chest = EventService::ParseOpenChestResult(Replied(reply));
        EXPECT_EQ(chest.AllowedToOpen, allowed) << reply;
        EXPECT_EQ(chest.UnlockTimestamp, unlock) << reply;
        // The log-in's reply carries the same chest, and reads it the same way.
        const auto login = AppServer::UserService::ParseLoginResult(Replied(reply));
        EXPECT_EQ(login.AttackChestStatus.AllowedToOpen, allowed) << "log-in: " << reply;
        EXPECT_EQ(login.AttackChestStatus.UnlockTimestamp, unlock) << "log-in: " << reply;
    }
    const auto daily = EventService::ParseDailyLoginResult(Replied(R"({"daily": {"ts": 5, "nc": true}})"));
    EXPECT_TRUE(daily.IsNewCalendar);
    EXPECT_EQ(daily.UnlockTimestamp, 5);
    const auto seed = EventService::ParseResetFomoSeedResult(Replied(R"({"store": {"offers": {"seed": 9, "ts": 7}}})"));
    EXPECT_EQ(seed.Seed, 9);
    EXPECT_EQ(seed.Timestamp, 7);

    Request failed("/x");
    // The body alone would allow opening, as the first case above shows, so a false result can
    // come from the failed status alone.
    failed.Complete(AppServer::RequestStatus("down"), *JSON::Deserialise(R"({"chest": {"o": true}})").AsObject());
    EXPECT_FALSE(EventService::ParseOpenChestResult(failed).AllowedToOpen) << "a failed call reads as empty";
}

class EventServiceReportTest : public test::EngineTest {
protected:
    struct Reporter final : platform::ICrashReporter {
        void Log(std::string_view) override {}
        void SetCustomKey(std::string_view, std::string_view) override {}
        void SetUserId(std::string_view) override {}
        // The text is copied, because a string_view need not outlive the call.
        void LogException(std::string_view message) override { exceptions.emplace_back(message); }
        std::vector<std::string> exceptions;
    };

    // Members are built before the constructor's body runs, so the reporter already exists here.
    EventServiceReportTest() { m_engine->Provide<platform::ICrashReporter>(reporter); }

    std::shared_ptr<Reporter> reporter = std::make_shared<Reporter>();
};

TEST_F(EventServiceReportTest, ATimerThatIsNoNumberIsReportedUnderItsCallsName) {
    EXPECT_EQ(EventService::ParseOpenChestResult(Replied(R"({"chest": {"ts": "soon", "o": true}})")).UnlockTimestamp,
              0);
    EXPECT_FALSE(
        EventService::ParseDailyLoginResult(Replied(R"({"daily": {"ts": "later", "nc": true}})")).IsNewCalendar);
    // Numeric text is a valid timer, so this third call must add nothing to the two reports.
    EventService::ParseOpenChestResult(Replied(R"({"chest": {"ts": "120"}})"));
    ASSERT_EQ(reporter->exceptions.size(), 2u);
    EXPECT_THAT(reporter->exceptions[0], testing::StartsWith("AttackChestTimer Invalid value: soon "));
    EXPECT_THAT(reporter->exceptions[1], testing::StartsWith("GailyLoginGetRequest Invalid value: later "));
    EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST(EventServiceTest, MatchmakingAndScoresReadTheirOneEventAndAnUnreadableOneGivesNothing) {
    const std::string row =
        R"({"id": 3, "alias": "B", "score": 1, "faction": 1, "bot_type": "Easy", "monster_id": "imp", "raided_count": 0})";
    const auto offered = EventService::ParseGetOpponentsResult(
        Replied(R"({"event_data": {"id": 4, "m": [)" + row + R"(], "mp": {"level": 6, "rank": 2}}})"));
    ASSERT_EQ(offered.Matches.size(), 1u);
    // The match takes the id of the event around it, 4, and not the 3 of its own row.
    EXPECT_EQ(offered.Matches[0].EventID, 4);
    EXPECT_EQ(offered.Debug_PlayerLevel, 6);
    // The rank of 2 in the reply does not reach this field.
    EXPECT_EQ(offered.Debug_PlayerTier, 0);
    EXPECT_TRUE(EventService::ParseGetOpponentsResult(Replied(R"({"event_data": {"id": 4}})")).Matches.empty())
        << "no offer is an empty list";

    const auto score = EventService::ParseUpdateScoreResult(Replied(R"({"event_data": {"id": 4, "us": )" + row + "}}"));
    ASSERT_TRUE(score.UserScore);
    EXPECT_EQ(score.Stars, 0);
    // One entry without an id empties the list: the readable event 1 before it is dropped too.
    EXPECT_TRUE(EventService::ParseEventResult(Replied(R"({"event_data": [{"id": 1}, {"lb": []}]})")).empty());
    EXPECT_EQ(EventService::ParseEventResult(Replied(R"({"event_data": [{"id": 1}, {"id": 2}]})")).size(), 2u);
}

TEST(EventServiceTest, ATestersCallWithoutAPlayerFailsWithoutBeingSent) {
    EventService service;
    // No frame runs between the call and the checks, so the operation has to be complete when it
    // is returned.
    const auto operation = service.SetDailyLoginTimer(0);
    EXPECT_TRUE(operation->IsComplete());
    EXPECT_FALSE(operation->IsSuccessful());
    EXPECT_FALSE(operation->GetRequest()->RequestData().Find("tessix_id"));
}

} // namespace
} // namespace vusk::game
