/*
 * Turns the stage a mission has reached into a completion percentage and sends it to the
 * platform's game services. UpdateMission finds the row and works out the share, then
 * SetAchievementProgress makes the asynchronous report. CheckAllAchievements walks the table along
 * the same path and uses m_achievementUpdateLocked to hold each report back until the one before
 * it is answered or dropped. A direct call to UpdateMission does not wait for that lock.
 */
#include "game/rewards/missions/AchievementManager.h"

#include "engine/Engine.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/rewards/missions/MissionManager.h"
#include "platform/IGameServices.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/social/PlatformServices.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

void AchievementDatabase::AchievementDefinition::Describe(engine::Type<AchievementDefinition>& type) {
    type.Field("id", &AchievementDefinition::ID)
        .Field("missionId", &AchievementDefinition::MissionID)
        .Field("stage", &AchievementDefinition::stage)
        .Field("googlePlayId", &AchievementDefinition::GooglePlayId)
        .Field("gameCenterId", &AchievementDefinition::GameCenterId);
}

void AchievementDatabase::Describe(engine::Type<AchievementDatabase>& type) {
    type.Field("achievements", &AchievementDatabase::achievements);
}

void AchievementDatabase::CheckContent() const {
    std::set<std::string_view> missions;
    for (const AchievementDefinition& row : achievements) {
        // insert gives false when the mission is already in the set. The views point into the
        // rows, which stay put during this const walk.
        if (!missions.insert(row.MissionID).second) {
            throw std::runtime_error("The achievement " + row.ID + " would never be reported: the mission " +
                                     row.MissionID + " already has one");
        }
    }
}

void AchievementManager::Describe(engine::Type<AchievementManager>& type) {
    type.Field("database", &AchievementManager::m_database);
}

const std::vector<AchievementDefinition>& AchievementManager::Achievements() const {
    // A static empty list lets the method return a reference even when there is no database.
    static const std::vector<AchievementDefinition> none;
    return m_database ? m_database->achievements : none;
}

const AchievementDefinition* AchievementManager::GetDefinition(std::string_view missionId) const {
    const auto& rows = Achievements();
    const auto found = std::ranges::find(rows, missionId, &AchievementDefinition::MissionID);
    // The pointer leads into the table's vector, so it must not be kept across a change of the
    // rows.
    return found != rows.end() ? &*found : nullptr;
}

bool AchievementManager::UpdateMission(std::string_view missionId, int stage) {
    if (!m_achievementsEnabled) {
        return false;
    }
    const AchievementDefinition* row = GetDefinition(missionId);
    if (!row) {
        return false;
    }
    ZVKLog::Info("Achievement Manager: Reporting '{0}' {1}/{2}.", missionId, stage, row->stage);
    // Whole stages only: nothing until the stage is reached, then all of it.
    const int done = row->stage > 0 ? stage / row->stage : 1;
    // The division is between integers: for a row at stage 5, mission stage 4 gives 0 and stage 5
    // gives 1. Stage 12 gives 2, which the clamp later brings down to 100 percent. A row stage of
    // 0 or less counts as complete at once.
    SetAchievementProgress(row->GooglePlayId, "", static_cast<float>(done));
    return true;
}

void AchievementManager::SetAchievementProgress(const std::string& googleId, const std::string& /*gameCenterId*/,
                                                float percentComplete) {
    auto* services = engine::FindService<platform::IGameServices>();
    if (!services || !services->IsAuthenticated() || googleId.empty()) {
        // No callback follows a dropped report, so the lock is released here; otherwise
        // CheckAllAchievements would wait forever at its next mission.
        m_achievementUpdateLocked = false;
        return;
    }
    // Despite its name the parameter is a fraction, where 1 means 100 percent.
    const double percent = std::clamp(static_cast<double>(percentComplete) * 100, 0.0, 100.0);
    services->ReportProgress(googleId, percent, [this, googleId, percentComplete, token = Token()](bool success) {
        ZVKLog::Info("Achievement Manager: SetAchievementProgress " + googleId + " to " +
                     std::to_string(percentComplete) + (success ? "" : " has FAILED"));
        // The answer may come after this component has gone, so the token is asked before a member
        // is touched. The log line needs only captured copies. A failed report releases the lock
        // too.
        if (token.IsAlive()) {
            m_achievementUpdateLocked = false;
        }
    });
}

engine::Routine AchievementManager::CheckAllAchievements() {
    // By position, and the row read afresh after each wait: the table may be changed while the walk waits.
    for (std::size_t i = 0; i < Achievements().size(); ++i) {
        const auto missions = ManagerCollection::Get<MissionManager>();
        const Mission* mission = missions ? missions->FindMission(Achievements()[i].MissionID) : nullptr;
        if (!mission) {
            continue;
        }
        co_await engine::Until([this] { return !m_achievementUpdateLocked; });
        // The lock is taken before the report, because SetAchievementProgress may already release
        // it during the call.
        m_achievementUpdateLocked = true;
        // The mission may have gone while the walk waited.
        mission = missions && i < Achievements().size() ? missions->FindMission(Achievements()[i].MissionID) : nullptr;
        // False means that no report was attempted, so nothing else would release the lock.
        if (!mission || !UpdateMission(mission->Id(), mission->CurrentStageIndex())) {
            m_achievementUpdateLocked = false;
        }
    }
    // This waits one frame, not for the answer to the last report, which may still be pending when
    // the routine ends.
    co_await engine::NextFrame();
}

void AchievementManager::ShowAchievements() {
    auto* services = engine::FindService<platform::IGameServices>();
    if (!services) {
        return;
    }
    if (services->IsAuthenticated()) {
        services->ShowAchievements();
        return;
    }
    Vorlan::PlatformServices::Authenticate([token = Token()](bool success) {
        // Signing in answers later, so the service is looked up again instead of keeping the
        // earlier pointer.
        if (auto* later = engine::FindService<platform::IGameServices>(); success && token.IsAlive() && later) {
            later->ShowAchievements();
        }
    });
}

void AchievementManager::SaveProfile() {
    KeyValueStorage::SetValue("AchievementsEnabled", m_achievementsEnabled);
}

void AchievementManager::LoadProfile() {
    // A profile without a stored switch starts with reporting on.
    m_achievementsEnabled = KeyValueStorage::GetValue<bool>("AchievementsEnabled", true);
}

} // namespace vusk::game
