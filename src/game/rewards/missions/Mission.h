#pragma once

#include "base/Event.h"
#include "base/Tracked.h"
#include "game/profile/IProfileDelegate.h"
#include "game/rewards/missions/MissionDefinition.h"

#include <memory>
#include <string>

namespace vusk::game {

class CurrencyGenerator;

/// A mission that looks at the game itself now and then, rather than waiting to be told.
class IUpdatableMission {
public:
    virtual ~IUpdatableMission() = default;
    virtual void Update(float deltaTime) = 0;
};

/// One mission in play: the total progress of its row's count, the stage that total has reached, and how many stage
/// rewards have been collected. Progress is never reset between stages, since stage values are totals. It stores the
/// collected count and the progress under "MISSION-" and its identifier; the stage follows from the progress.
class Mission : public Tracked, public IProfileDelegate {
public:
    explicit Mission(std::shared_ptr<const MissionDefinition> definition);

    /// Raised with the mission when the reached stage changes.
    Event<Mission&> OnMissionStageChanged;
    /// Raised after every accepted advance.
    Event<> OnMissionUpgraded;

    const MissionDefinition& Definition() const { return *m_definition; }
    int CurrentStageIndex() const { return m_currentStageIndex; }
    int TotalStages() const { return m_totalStages; }
    int CollectedRewardCount() const { return m_collectedRewardCount; }
    double CurrentTotalProgress() const { return m_currentTotalProgress; }

    double TotalThresholdForIndex(int index) const;
    /// The value of the stage being worked on, or of the last one once all are reached.
    double NextThreshold() const;
    /// The last stage value once completed, otherwise the total progress.
    virtual double CurrentStageProgress() const;
    bool IsCompleted() const { return m_currentStageIndex >= m_totalStages; }
    /// The reward of the stage that pays next.
    int CurrentRewardIndex() const;
    std::string CurrentRewardId() const;
    bool CanClaimReward() const { return m_collectedRewardCount < m_currentStageIndex; }
    bool HasNextStage() const { return m_currentStageIndex < m_totalStages - 1; }

    /// Refuses 0 or less, and every advance once completed.
    bool Upgrade(double amount);
    /// Advances up to `value`; false when the progress is there already.
    bool UpgradeTo(double value);
    /// Counts one stage reward as collected. It pays nothing: the manager's CollectReward does.
    bool CollectReward();
    void Reset();

    std::string Id() const override { return m_definition->ID(); }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    void DBG_SetAlmostCompleteStage();
    void DBG_SetAlmostComplete();
    void DBG_SetComplete();
    void DBG_AdjustCurrentIndex(bool increase);
    void DBG_AdjustProgress(bool increase);
    void DBG_AdjustRewardIndex(bool increase);

protected:
    void CalculateCurrentIndex();
    void QueueSave();
    /// Sets the progress without events or saving; the timed missions track a rising value in memory this way.
    void SetProgressQuietly(double progress) { m_currentTotalProgress = progress; }

private:
    void DebugSaved();

    double m_currentTotalProgress = 0;
    std::shared_ptr<const MissionDefinition> m_definition;
    std::string m_profileKey;
    int m_currentStageIndex = 0;
    int m_collectedRewardCount = 0;
    int m_totalStages = 0;
};

/// Counts the lowest room rarity of one location, whose stage values are rarities.
class UpgradeLocationRarityMission final : public Mission {
public:
    /// Listens to the rooms for as long as it lives: the event lets go of a listener that has gone, so leaving asks
    /// no manager, which may be gone first when the game shuts down.
    explicit UpgradeLocationRarityMission(std::shared_ptr<const MissionDefinition> definition);

    int LocationIndex() const { return m_locationIndex; }

private:
    void OnGeneratorPurchased(CurrencyGenerator& room, int count);

    int m_locationIndex = 0;
};

/// A mission that looks at a running figure every few seconds of play, until it is completed.
class PolledMission : public Mission, public IUpdatableMission {
public:
    static constexpr float CHECK_FREQUENCY = 2.0F;

    using Mission::Mission;
    void Update(float deltaTime) final;

private:
    virtual void Check() = 0;

    float m_timeSinceTastCheck = 0;
};

/// Follows the dungeon's gold per second, keeping its highest value.
class GoldPerSecondMission final : public PolledMission {
public:
    using PolledMission::PolledMission;

private:
    void Check() override;
};

/// Follows the gold earned over the player's whole life.
class LifetimeGoldMission final : public PolledMission {
public:
    using PolledMission::PolledMission;

private:
    void Check() override;

    double m_targetThreshold = -1.0;
};

class MissionFactory {
public:
    /// The class that the row's type needs; a plain mission for most types.
    static std::unique_ptr<Mission> CreateMission(std::shared_ptr<const MissionDefinition> definition);
};

} // namespace vusk::game
