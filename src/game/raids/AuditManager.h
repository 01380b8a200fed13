#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/IUpdatable.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/profile/IProfileDelegate.h"
#include "game/raids/RaidChests.h"
#include "game/raids/RaidDefinition.h"
#include "game/raids/RaidStatOffsetDefinition.h"
#include "game/raids/RaidTimerDefinition.h"
#include "game/raids/RaidValues.h"

#include <memory>
#include <vector>

namespace vusk::game {

class Audit;
class CurrencyGenerator;
class CurrencyGeneratorGroup;
class IGameAreaState;
class Raid;

/// Decides when and where the next audit comes and with which heroes. It keeps a countdown that runs, stands still
/// or runs without completing by what the player is doing; picks a location at random among those with enough rooms;
/// keeps each location's place in its list of raids, which moves on only when the player holds; and starts the audit
/// through the raid manager when the countdown completes.
///
/// It stores the places, the next location and the seconds left. Time away shortens the countdown, but never below
/// the boot delay, so an audit never starts the moment the game comes back.
class AuditManager final : public SingletonInstance<AuditManager>,
                           public IInitialised,
                           public IUpdatable,
                           public IProfileDelegate,
                           public IDataLoadable {
public:
    static constexpr int NUF_RAID_ENVIRONMENT_INDEX_OFFSET = 100;
    static constexpr std::string_view NUF_RAID_ENVIRONMENT_ID = "NUF";
    static constexpr std::string_view INDEX_LIST_KEY = "RaidManager_EnvironmentRaidIndexList";
    static constexpr std::string_view NEXT_ENVIRONMENT_KEY = "vusk:rm:next_env";
    static constexpr std::string_view SECONDS_REMAINING_KEY = "RaidManager_AuditDelaySecondsRemaining";

    /// The audit that a location would have next.
    struct NextAuditInfo {
        std::shared_ptr<const RaidDefinition> Definition;
        CurrencyGeneratorGroup* Environment = nullptr;
        int RaidIndex = 0;

        bool IsValid() const { return Definition != nullptr; }
    };

    VUSK_NESTED_ENUM(RaidTimerActivity, Pause = 0, Countdown = 1, CountdownButDontComplete = 2);

    static void Describe(engine::Type<AuditManager>& type);

    void Initialise() override;
    void Shutdown() override;
    void UpdateTime(double deltaTime) override;
    /// Away time: shortens the countdown, never below the boot delay, and never completes it.
    void AddTime(double deltaTime) override;
    void AddTimeButDontComplete(double deltaTime);
    std::string Id() const override { return "AuditManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;
    void LoadData(IDataLoader& loader) override;

    /// Starts the next audit now; false while a raid runs or when no location can take it.
    bool StartAudit();
    bool StartAuditAtEnvironment(int selectedEnvironmentIndex);
    /// For -1, the scheduled location. A location index of 100 or more means that location with the raids of a new
    /// player.
    NextAuditInfo NextAuditDefinition(int raidEnvironment) const;
    bool IsNextAudit(const NextAuditInfo& expectedNextRaid) const;
    int GetRaidLeveloffset() const;
    bool IsValidRaidEnvironment(int environmentIndex) const;
    bool AreEnoughRoomsUnlockedForAuditsAnywhere() const;
    std::shared_ptr<const RaidDefinition> FindRaidDefinition(const RaidDatabase& raidDatabase, int environmentIndex,
                                                             int raidIndex) const;
    /// 2 when an epic hero comes, 1 for a rare one, else 0.
    int DetermineAuditTier(int environmentIndex, int raidIndex) const;
    /// Audits come in legs of five: the place of the location's next audit in its leg.
    int DetermineAuditLegProgressionForEnvironment(int environmentIndex, int& firstRaidNumberInLeg) const;
    void StartNewAuditTimer();
    void StartNewAuditTimerIfStopped();
    void ForceSetNextAuditEnvironment(int environmentIndex) { m_forcedEnvironmentIndex = environmentIndex; }
    void ForceSetAuditIndexForEnvironment(int environmentIndex, int raidIndex);
    RaidTimerActivity DetermineRaidTimerActivity() const;
    float GetMinSecondsRemainingBeforeNextAuditOnUnpaused() const;
    static int IncrementRaidIndex(std::string_view /*environmentId*/, int raidIndex) { return raidIndex + 1; }

    double SecondsRemainingBeforeNextAudit() const { return m_secondsRemaining; }
    int NextRaidLocationIndex() const { return m_nextEnvironmentIndex; }
    int RaidIndexOf(int environmentIndex) const;
    int NufRaidIndex() const { return m_nufRaidIndex; }
    RaidChests& Chests() { return m_chests; }
    const RaidDatabase* Raids() const { return m_raidDatabase.get(); }
    const RaidTimerDatabase* TimerDatabase() const { return m_timerDatabase.get(); }
    const RaidValues* RaidValuesTable() const { return m_raidValues.get(); }

    /// Refuses raid tables that would break the audits quietly.
    void CheckContent() const override;

    /// A new countdown was set, or a running one was loaded.
    Event<> OnRaidTimerStarted;

private:
    bool HasCountdown() const { return m_secondsRemaining >= 0 && m_nextEnvironmentIndex >= 0; }
    bool AddTimeToTimer(double seconds, RaidTimerActivity activity);
    void AddTimeWithBootFloor(double seconds);
    void HandleAuditEnded(Audit& raid);
    void HandleRaidCleanUp(Raid& raid);
    void OnPrestige();
    void OnCurrencyGeneratorPurchase(CurrencyGenerator& generator, int amount);
    void OnGameAreaUpdated(const IGameAreaState& areaState);
    bool IsRaidAreaAvailable() const;
    bool IsAnyRaidActive() const;
    void QueueSave();

    int m_roomsRequiredForAudit = 4;
    std::shared_ptr<RaidDatabase> m_raidDatabase;
    std::shared_ptr<RaidTimerDatabase> m_timerDatabase;
    std::shared_ptr<RaidStatOffsetDatabase> m_offsetDatabase;
    std::shared_ptr<const RaidValues> m_raidValues;
    RaidChests m_chests;
    std::vector<int> m_raidIndices;
    int m_nufRaidIndex = 0;
    std::vector<int> m_scratch;
    double m_secondsRemaining = -1;
    int m_forcedEnvironmentIndex = -1;
    int m_nextEnvironmentIndex = -1;
};

} // namespace vusk::game
