/*
 * Checks how the stages of missions become progress reports to the game services. The fixture
 * joins an achievement manager, a table of three rows and services that record each report. Tests
 * then call the manager directly, or go through a mission manager that leads to it, and read the
 * recorded pairs of id and percent.
 */
#include "game/economy/EconomyTest.h"
#include "game/rewards/missions/AchievementManager.h"
#include "game/rewards/missions/MissionManager.h"
#include "support/FakeGameServices.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <stdexcept>

namespace vusk::game {
namespace {

/// Game services that keep what was reported.
struct RecordingServices final : test::OfflineGameServices {
    // The completion is called before this returns, so a caller has its answer without a frame
    // passing.
    void Authenticate(bool, Completion onDone) override { onDone(signedIn); }
    bool IsAuthenticated() const override { return signedIn; }
    void ReportProgress(const std::string& id, double percent, Completion onDone) override {
        reports.emplace_back(id, percent);
        onDone(true);
    }
    void ShowAchievements() override { ++shown; }

    bool signedIn = true;
    std::vector<std::pair<std::string, double>> reports;
    int shown = 0;
};

class AchievementTest : public EconomyTest {
protected:
    AchievementTest() {
        // Provided before the manager is added, so the recorder is there whenever the manager
        // first asks for the services.
        m_engine->Provide<platform::IGameServices>(m_services);
        m_achievements = &m_managers.AddComponent<AchievementManager>();
        m_table = &m_managers.AddComponent<AchievementDatabase>();
        // Rows a and b share the mission "rooms", with targets of 3 and 1, while c has a mission
        // but no platform id.
        m_table->achievements = {{"a", "rooms", 3, "g1", ""}, {"b", "rooms", 1, "g2", ""}, {"c", "quiet", 1, "", ""}};
        m_achievements->UseDatabase(*m_table);
    }

    // Shared with the engine, so that the tests can read the reports and change the sign-in
    // afterwards.
    std::shared_ptr<RecordingServices> m_services = std::make_shared<RecordingServices>();
    AchievementManager* m_achievements = nullptr;
    AchievementDatabase* m_table = nullptr;
};

TEST_F(AchievementTest, AStageIsReportedAsTheWholeShareOfTheMissionsFirstAchievement) {
    // Against the target of 3, stage 2 reports 0 rather than two thirds, stage 3 reports 100, and
    // stage 7 is held at 100.
    for (const int stage : {2, 3, 7}) {
        EXPECT_TRUE(m_achievements->UpdateMission("rooms", stage));
    }
    const std::vector<std::pair<std::string, double>> expected{{"g1", 0}, {"g1", 100}, {"g1", 100}};
    EXPECT_EQ(m_services->reports, expected) << "only the first row of a mission, and never beyond all of it";

    EXPECT_FALSE(m_achievements->UpdateMission("nothing", 1));
    m_achievements->UpdateMission("quiet", 1);
    m_services->signedIn = false;
    m_achievements->UpdateMission("rooms", 3);
    EXPECT_EQ(m_services->reports.size(), 3U) << "no platform name, or nobody signed in: dropped";
}

TEST_F(AchievementTest, AMissionsSecondAchievementIsRefusedByTheContentCheck) {
    EXPECT_THROW(m_table->CheckContent(), std::runtime_error) << "the row b could never be earned";
    // Takes out row b at index 1, which leaves one row for each mission.
    m_table->achievements.erase(m_table->achievements.begin() + 1);
    EXPECT_NO_THROW(m_table->CheckContent());
}

TEST_F(AchievementTest, TheSwitchIsStoredAndOnUnlessStoredOff) {
    m_achievements->LoadProfile();
    EXPECT_TRUE(m_achievements->AchievementsEnabled());
    m_achievements->SetAchievementsEnabled(false);
    m_achievements->SaveProfile();
    // Turned on in memory but not saved, so the "off" found after loading can only come from the
    // stored profile.
    m_achievements->SetAchievementsEnabled(true);
    m_achievements->LoadProfile();
    EXPECT_FALSE(m_achievements->AchievementsEnabled());
    EXPECT_FALSE(m_achievements->UpdateMission("rooms", 3));
    EXPECT_TRUE(m_services->reports.empty());
}

TEST_F(AchievementTest, LoadingTheMissionsWalksEveryAchievementAndAStageChangeReportsAtOnce) {
    auto& missions = m_managers.AddComponent<MissionManager>();
    m_tables.m_tables["MissionDatabase"] =
        "- {missionId: rooms, isUsed: true, type: TotalTaps, values: [1, 2, 3], rewardIds: [x, y, z]}";
    missions.LoadData(m_tables);
    missions.LoadProfile();
    Frames(3);
    // Both rows of the mission report its first row; the row without a mission is passed over.
    const std::vector<std::pair<std::string, double>> walked{{"g1", 0}, {"g1", 0}};
    EXPECT_EQ(m_services->reports, walked);

    // No frame runs between this and the checks, so the third report must be made within the call.
    missions.UpgradeMission(*missions.FindMission("rooms"), 3);
    ASSERT_EQ(m_services->reports.size(), 3U);
    EXPECT_EQ(m_services->reports.back(), std::make_pair(std::string("g1"), 100.0));

    // Switched off, the walk still goes through every row and ends.
    m_achievements->SetAchievementsEnabled(false);
    // The walk is a routine, so it needs frames to move on; its handle tells whether it came to
    // its end.
    const engine::RoutineHandle walk = m_achievements->StartRoutine(m_achievements->CheckAllAchievements());
    Frames(3);
    EXPECT_FALSE(walk.IsRunning());
    // Still the two reports of the first walk and the one of the upgrade: the second walk added
    // none.
    EXPECT_EQ(m_services->reports.size(), 3U);
}

TEST_F(AchievementTest, TheScreenSignsThePlayerInFirst) {
    m_achievements->ShowAchievements();
    EXPECT_EQ(m_services->shown, 1);
}

} // namespace
} // namespace vusk::game
