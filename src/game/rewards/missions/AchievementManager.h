#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/profile/IProfileDelegate.h"

#include <string>
#include <vector>

namespace vusk::game {

/// The platform's achievements, each earned when its mission reaches a stage. It sits beside the achievement manager,
/// which reads it. Only the first row of a mission is ever reported, so a mission may have one row at most.
class AchievementDatabase final : public engine::Component {
public:
    struct AchievementDefinition {
        static void Describe(engine::Type<AchievementDefinition>& type);

        std::string ID;
        std::string MissionID;
        /// The mission's stage index at which the achievement is complete.
        int stage = 1;
        /// The platform's name for it; an empty one is never reported.
        std::string GooglePlayId;
        /// Kept for another platform; not read.
        std::string GameCenterId;
    };

    static void Describe(engine::Type<AchievementDatabase>& type);

    void CheckContent() const override;

    std::vector<AchievementDefinition> achievements;
};

using AchievementDefinition = AchievementDatabase::AchievementDefinition;

/// Mirrors the missions in the platform's achievements: each stage change of a mission is reported as the share of
/// its achievement that is done, and every achievement is reported again after a load and before the platform's menu
/// opens. Reports that the platform cannot take (not signed in, no name) are dropped, never queued: the next walk
/// sends the current stages again. A stored switch turns reporting off.
class AchievementManager final : public engine::Component, public IProfileDelegate {
public:
    static void Describe(engine::Type<AchievementManager>& type);

    bool AchievementsEnabled() const { return m_achievementsEnabled; }
    void SetAchievementsEnabled(bool enabled) { m_achievementsEnabled = enabled; }

    /// The first row of the mission; null when it has none.
    const AchievementDefinition* GetDefinition(std::string_view missionId) const;
    /// Tells whether a report was made.
    bool UpdateMission(std::string_view missionId, int stage);
    void SetAchievementProgress(const std::string& googleId, const std::string& gameCenterId, float percentComplete);
    /// Reports every achievement's mission stage, one report at a time.
    engine::Routine CheckAllAchievements();
    /// The platform's achievements screen, signing the player in first when needed.
    void ShowAchievements();

    std::string Id() const override { return "AchievementManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    /// For tests: reads the rows of another table than the scene's.
    void UseDatabase(AchievementDatabase& database) { m_database = &database; }

private:
    const std::vector<AchievementDefinition>& Achievements() const;

    engine::Ref<AchievementDatabase> m_database;
    bool m_achievementsEnabled = true;
    bool m_achievementUpdateLocked = false;
};

} // namespace vusk::game
