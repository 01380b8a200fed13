/*
 * Checks the text in which exceptions reach the crash service and which of them also count as
 * errors in the log. The fixture provides the engine with a reporter that keeps each message, and
 * the logging calls under test find it there. A separate test pins the numbers of the economy
 * reasons.
 */
#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/EconomyTracking.h"
#include "platform/ICrashReporter.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using testing::ElementsAre;

struct Reporter final : platform::ICrashReporter {
    void Log(std::string_view /*line*/) override {}
    void SetCustomKey(std::string_view /*key*/, std::string_view /*value*/) override {}
    void SetUserId(std::string_view /*userId*/) override {}
    // The text is copied, as the view need not outlive the call.
    void LogException(std::string_view message) override { reports.emplace_back(message); }

    std::vector<std::string> reports;
};

class CrashReportTest : public test::EngineTest {
protected:
    // Member initialisers run before this body, so the reporter exists here although it is
    // declared further down.
    CrashReportTest() { m_engine->Provide<platform::ICrashReporter>(m_reporter); }

    std::shared_ptr<Reporter> m_reporter = std::make_shared<Reporter>();
};

TEST_F(CrashReportTest, AReportIsItsTypeItsInfoAndItsTraceWithOneBlankBetween) {
    CrashlyticsCustomExceptionLogging::LogCustomException(
        "MissingRewards", "Missing reward contents in pending reward.", "at Rewards.cpp:12");
    // An empty part keeps its blank: no info leaves two blanks before the trace, and no trace
    // leaves one at the end.
    CrashlyticsCustomExceptionLogging::LogCustomException("LoadException", "", "trace");
    CrashlyticsCustomExceptionLogging().LogCustomException(
        Vorlan::ACustomExceptionLogging::CustomExceptionType::CompactionFailed, "disk full", "");

    // No trace is passed here, yet the report ends in a place in this test. Just the start of it
    // is compared.
    CrashlyticsCustomExceptionLogging::ReportTold("LoadFailed", "Some expected sections were missing");

    EXPECT_THAT(m_reporter->reports,
                ElementsAre("MissingRewards Missing reward contents in pending reward. at Rewards.cpp:12",
                            "LoadException  trace", "CompactionFailed disk full ",
                            testing::StartsWith("LoadFailed Some expected sections were missing at CrashReportTest")));
    // Each is an error in the device log too, so that no test overlooks one, except what the player is told of: the
    // store's reports of its files among them.
    EXPECT_THAT(TakeErrors(), ElementsAre(m_reporter->reports[0], m_reporter->reports[1]));
}

TEST(EconomyTracking, TheReasonsForAChangeKeepTheirStoredNumbers) {
    using Context = EconomyTracking::Context;
    // A reason inserted before Inbox would move it from 25 to 26 and give stored numbers another
    // meaning.
    EXPECT_EQ(static_cast<int>(Context::Debug), 0);
    EXPECT_EQ(static_cast<int>(Context::Inbox), 25);
    EXPECT_EQ(static_cast<int>(Context::NUF), 26);
    EXPECT_EQ(static_cast<int>(Context::RozoruRadiAssault_Milestone), 49);
}

} // namespace
} // namespace vusk::game
