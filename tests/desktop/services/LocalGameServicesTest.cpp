#include "desktop/services/LocalGameServices.h"

#include "support/EngineTest.h"
#include "support/FakePreferences.h"
#include "support/MemoryFileSystem.h"

#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

class LocalGameServicesTest : public test::EngineTest {
protected:
    LocalGameServicesTest() { m_engine->Provide<engine::IPreferences>(std::make_shared<test::FakePreferences>()); }

    bool SignIn(LocalGameServices& services, bool silent) {
        std::optional<bool> outcome;
        services.Authenticate(silent, [&](bool success) { outcome = success; });
        EXPECT_FALSE(outcome);
        Frames();
        return outcome.value();
    }

    std::shared_ptr<test::MemoryFileSystem> m_cloud = std::make_shared<test::MemoryFileSystem>();
    LocalGameServices m_services{m_cloud};
};

TEST_F(LocalGameServicesTest, SignsInSilentlyOnlyBetweenASignInAndASignOut) {
    EXPECT_FALSE(SignIn(m_services, true));
    EXPECT_TRUE(SignIn(m_services, false));
    LocalGameServices nextRun(m_cloud);
    EXPECT_TRUE(SignIn(nextRun, true));
    nextRun.SignOut();
    EXPECT_FALSE(SignIn(nextRun, true));
    nextRun.SetFailing(true);
    EXPECT_FALSE(SignIn(nextRun, false));
}

TEST_F(LocalGameServicesTest, KeepsTheBestOfWhatASignedInPlayerReports) {
    m_services.ReportScore("gold", 99, nullptr);
    SignIn(m_services, false);
    for (const int score : {5, 7, 6}) {
        m_services.ReportScore("gold", score, nullptr);
    }
    LocalGameServices::Records shown;
    m_services.OnShow.Add(this, [&](const std::string&, const auto& records) { shown = records; });
    m_services.ShowLeaderboards();
    Frames();
    EXPECT_THAT(shown, testing::ElementsAre(testing::Pair("gold", 7)));
}

TEST_F(LocalGameServicesTest, OffersItsScreensOnlyOnceTheProgramDrawsThem) {
    EXPECT_FALSE(m_services.CanShowAchievements());
    EXPECT_FALSE(m_services.Saves().CanShowChooser());
    m_services.OnShow.Add(this, [](const std::string&, const auto&) {});
    m_services.Saves().SetChooser([](const auto&, auto, auto) {});
    EXPECT_TRUE(m_services.CanShowAchievements());
    EXPECT_TRUE(m_services.Saves().CanShowChooser());
}

TEST_F(LocalGameServicesTest, NoNameLeadsOutOfTheCloudFolder) {
    EXPECT_THROW(LocalGameServices(m_cloud, ".."), std::invalid_argument);
    SignIn(m_services, false);
    auto status = platform::SavedGameStatus::Success;
    m_services.Saves().Commit({.fileName = "a/../../x", .isOpen = true}, {}, {1},
                              [&](auto answer, auto) { status = answer; });
    Frames();
    EXPECT_EQ(status, platform::SavedGameStatus::BadInputError);
}

} // namespace
} // namespace vusk::desktop
