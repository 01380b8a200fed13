/*
 * Checks the files that the local analytics services write in place of sending anything: their
 * size, what each service refuses before it has started, and which secrets stay out of them. Every
 * test calls a service over files in memory and searches the resulting text.
 */
#include "desktop/services/LocalAnalytics.h"
#include "support/MemoryFileSystem.h"

#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

using testing::HasSubstr;
using testing::Not;

class LocalAnalyticsTest : public testing::Test {
protected:
    std::string Text(const std::string& name) {
        const auto& bytes = m_files->Content(name);
        return {bytes.begin(), bytes.end()};
    }

    std::shared_ptr<test::MemoryFileSystem> m_files = std::make_shared<test::MemoryFileSystem>();
};

TEST_F(LocalAnalyticsTest, TheFileKeepsTheNewestWholeLinesWithinItsCap) {
    constexpr std::size_t CAP = 600;
    LocalSocialAppEvents events(m_files, CAP);
    for (int event = 0; event < 100; ++event) {
        events.LogAppEvent("environment_unlock_" + std::to_string(event));
        ASSERT_LE(Text(LocalSocialAppEvents::FILE_NAME).size(), CAP);
    }
    const std::string text = Text(LocalSocialAppEvents::FILE_NAME);
    // The first line is complete from its opening brace, so the oldest events are dropped by whole
    // lines.
    EXPECT_TRUE(text.starts_with(R"({"appEvent":"environment_unlock_)")) << text.substr(0, 80);
    EXPECT_TRUE(text.ends_with("environment_unlock_99\"}\n"));
    EXPECT_THAT(text, Not(HasSubstr("unlock_50\"")));

    // From here on every write fails, and logging must not pass that on to the game.
    m_files->FailAfter(0, test::MemoryFileSystem::FOREVER);
    EXPECT_NO_THROW(events.LogAppEvent("lost"));
}

TEST_F(LocalAnalyticsTest, UntilItHasStartedTheEngineServiceRefusesAndWritesNothingAndNoProofIsWritten) {
    LocalEngineAnalytics service(m_files);
    service.SetInitialised(false);
    EXPECT_EQ(service.CustomEvent("Progress", {{"Count", 2}}), platform::IEngineAnalytics::Result::NotInitialized);
    EXPECT_EQ(service.RefusedCalls(), 1);
    // A refused call does not even create the file.
    EXPECT_FALSE(m_files->Exists(LocalEngineAnalytics::FILE_NAME));

    service.SetInitialised(true);
    EXPECT_EQ(service.CustomEvent("Progress", {{"Count", 2}, {"Flag", true}}), platform::IEngineAnalytics::Result::Ok);
    EXPECT_EQ(service.Transaction("gems_10", *Decimal::Parse("4.99"), "EUR", "token-in-receipt", "sig"),
              platform::IEngineAnalytics::Result::Ok);
    const std::string text = Text(LocalEngineAnalytics::FILE_NAME);
    EXPECT_THAT(text, HasSubstr(R"({"call":"CustomEvent","name":"Progress","parameters":{"Count":2,"Flag":true}})"));
    // The amount is written as text, so 4.99 keeps its exact digits.
    EXPECT_THAT(text, HasSubstr(R"("amount":"4.99")"));
    // The receipt and the signature are handed to the call, but neither may reach the file.
    EXPECT_THAT(text, Not(HasSubstr("token-in-receipt")));
    EXPECT_THAT(text, Not(HasSubstr("sig\"")));
}

TEST_F(LocalAnalyticsTest, AttributionDropsWhatComesBeforeItsStartAndNeverWritesItsKey) {
    LocalAttribution attribution(m_files);
    attribution.TrackInAppEvent("early", {});
    attribution.Initialise("secret-dev-key", "vusk", "AppsFlyerManager");
    // Initialising is not yet starting, so this event is dropped like the one before it and the
    // count is 2.
    attribution.TrackInAppEvent("still early", {});
    EXPECT_EQ(attribution.DroppedCalls(), 2);
    const std::string text = Text(LocalAttribution::FILE_NAME);
    // The file tells only whether a key was given, not the key itself.
    EXPECT_THAT(text, HasSubstr(R"("hasDevKey":true)"));
    EXPECT_THAT(text, Not(HasSubstr("secret-dev-key")));
    EXPECT_THAT(text, Not(HasSubstr("early")));
}

} // namespace
} // namespace vusk::desktop
