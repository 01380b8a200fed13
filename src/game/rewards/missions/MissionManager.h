#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/collectables/characters/CharacterDefinition.h"
#include "game/profile/IProfileDelegate.h"
#include "game/rewards/missions/Mission.h"
#include "game/rewards/missions/MissionTracker.h"

#include <memory>
#include <vector>

namespace vusk::game {

class AchievementManager;
class GameAreaManager;
class RewardDatabase;

/// Owns every mission of the table that is in use, in table order: it restores them, answers queries by type, advances
/// them, pays their stage rewards and badges the missions feature while any reward waits. The tracker beside it hears
/// the game's events and advances the missions through it.
class MissionManager final : public engine::Component,
                             public IInitialised,
                             public IProfileDelegate,
                             public IDataLoadable {
public:
    static void Describe(engine::Type<MissionManager>& type);

    const std::vector<std::unique_ptr<Mission>>& Missions() const { return m_missions; }
    MissionTracker* Tracker() const { return m_tracker.Get(); }

    /// The missions whose type shares a bit with the mask, in mission order. The list is reused by the next call.
    const std::vector<Mission*>& GetMissions(MissionDefinition::Type typeFlags);
    bool UpgradeMission(Mission& mission, double amount);
    void ResetMission(Mission& mission);
    Mission* FindMission(std::string_view id) const;
    /// Pays the currencies of the stage's reward row and counts the stage as collected.
    bool CollectReward(Mission& mission);
    void RefreshMissionCTA();
    void OnMissionStageChange(Mission& mission);

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "MissionManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override { RefreshMissionCTA(); }
    /// Refuses a table that would break quietly: a stage without its own reward, falling totals, a reward that does
    /// not exist, or a type that its tracker cannot narrow.
    void CheckContent() const override;
    static void CheckTables(const MissionDatabase& missions, const RewardDatabase& rewards);
    /// Every used mission that counts monsters of one type names a type that some monster has.
    static void CheckMonsterTypes(const MissionDatabase& missions, const CharacterDatabase& characters);

    /// For tests: the missions of a table, as a data load makes them.
    void UseTable(const MissionDatabase& table);
    void UseTracker(MissionTracker& tracker) { m_tracker = &tracker; }

private:
    void OnUpdate() override;
    void Attach(Mission& mission);
    void Detach(Mission& mission);

    engine::Ref<MissionTracker> m_tracker;
    std::vector<std::unique_ptr<Mission>> m_missions;
    std::vector<IUpdatableMission*> m_updatableMissions;
    engine::Ref<GameAreaManager> m_gameAreaManager;
    engine::Ref<AchievementManager> m_achievementManager;
    std::vector<Mission*> m_tmpMissionCache;
};

} // namespace vusk::game
