/*
 * Keeps each mission's running total and derives from it how many stage thresholds have been
 * reached. Upgrade is the path that raises events and queues a save, while loading and the debug
 * steps set the total directly and recalculate the stage without events. Progress comes from
 * callers, from room purchases for the location mission, or from a timed Check for the polled
 * ones. Collected rewards are counted apart from progress, and CollectReward lets them rise only
 * as far as the reached stage.
 */
#include "game/rewards/missions/Mission.h"

#include "engine/Time.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/profile/stats/LifetimeStats.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <charconv>
#include <cmath>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

// The later initializers read m_definition because the parameter has been moved from, so
// m_definition must stay declared before m_profileKey and m_totalStages. The definition must not
// be null.
Mission::Mission(std::shared_ptr<const MissionDefinition> definition)
    : m_definition(std::move(definition)),
      m_profileKey("MISSION-" + m_definition->ID()),
      m_totalStages(static_cast<int>(m_definition->Values().size())) {}

double Mission::TotalThresholdForIndex(int index) const {
    const auto& values = m_definition->Values();
    // An index outside the list gives 0, which covers the -1 that callers pass for a mission
    // without stages.
    return index >= 0 && index < static_cast<int>(values.size()) ? values[index] : 0;
}

double Mission::NextThreshold() const {
    return TotalThresholdForIndex(IsCompleted() ? m_totalStages - 1 : m_currentStageIndex);
}

double Mission::CurrentStageProgress() const {
    // The total may overshoot the last stage, so a completed mission shows the last value: 120
    // against a last stage of 100 reads as 100.
    return IsCompleted() ? TotalThresholdForIndex(m_totalStages - 1) : m_currentTotalProgress;
}

int Mission::CurrentRewardIndex() const {
    // With three rewards and five collected, min(5, 2) keeps paying the last one. An empty list
    // gives -1, which CurrentRewardId turns into an empty string.
    return std::min(m_collectedRewardCount, static_cast<int>(m_definition->RewardIds().size()) - 1);
}

std::string Mission::CurrentRewardId() const {
    const int index = CurrentRewardIndex();
    return index >= 0 ? m_definition->RewardIds()[index] : std::string();
}

void Mission::CalculateCurrentIndex() {
    const auto& values = m_definition->Values();
    int index = 0;
    // The index counts the thresholds reached: with values 10, 50 and 100, a total of 9 gives 0,
    // 50 gives 2 and 100 gives 3, which is completed. The walk stops at the first value not
    // reached, so the values must rise.
    while (index < static_cast<int>(values.size()) && m_currentTotalProgress >= values[index]) {
        ++index;
    }
    m_currentStageIndex = index;
}

bool Mission::Upgrade(double amount) {
    if (amount <= 0 || IsCompleted()) {
        return false;
    }
    const int before = m_currentStageIndex;
    m_currentTotalProgress += amount;
    CalculateCurrentIndex();
    // One advance raises the stage event at most once: with values 10, 50 and 100, going from 5 to
    // 60 moves the index from 0 to 2, and listeners see only 2.
    if (m_currentStageIndex != before) {
        Tracking::TrackProgress(Tracking::ProgressionType::Missions, Id(), m_currentStageIndex);
        OnMissionStageChanged.Raise(*this);
    }
    OnMissionUpgraded.Raise();
    QueueSave();
    return true;
}

bool Mission::UpgradeTo(double value) {
    if (m_currentTotalProgress >= value) {
        return false;
    }
    // Upgrade takes a difference, so the absolute value is converted first. It still refuses once
    // the mission is completed.
    return Upgrade(value - m_currentTotalProgress);
}

bool Mission::CollectReward() {
    if (m_collectedRewardCount >= m_currentStageIndex) {
        return false;
    }
    // Only the count in memory changes here; no save is queued and no event is raised.
    ++m_collectedRewardCount;
    return true;
}

void Mission::Reset() {
    m_currentTotalProgress = 0;
    m_collectedRewardCount = 0;
}

void Mission::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void Mission::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(m_profileKey);
    // The stage index is not stored: LoadProfile derives it again, so changed stage values in the
    // definition take effect at the next load.
    stored->BulkClear();
    stored->BulkSet("LastCollectedReward", m_collectedRewardCount);
    stored->BulkSet("CurrentProgress", m_currentTotalProgress);
    stored->FinishBulk();
}

void Mission::LoadProfile() {
    // Both counts are cleared first, so a profile without an entry for this mission does not keep
    // the values of the one before.
    m_collectedRewardCount = 0;
    m_currentTotalProgress = 0;
    if (const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(m_profileKey)) {
        m_collectedRewardCount = stored->Get<int>("LastCollectedReward", 0);
        m_currentTotalProgress = stored->Get<double>("CurrentProgress", 0);
    }
    CalculateCurrentIndex();
}

void Mission::DebugSaved() {
    CalculateCurrentIndex();
    SaveProfile();
}

// The debug steps stay within the thresholds: before the first stage there is no threshold to fall short of, and after
// the last there is none to reach.
void Mission::DBG_SetAlmostCompleteStage() {
    // This aims just below the stage last reached: at index 2 with values 10, 50 and 100 the total
    // becomes 49, and the index falls to 1. The inner max keeps the clamp's upper bound from
    // dropping below its lower one when there are no stages.
    const int stage = std::clamp(m_currentStageIndex - 1, 0, std::max(m_totalStages - 1, 0));
    m_currentTotalProgress = std::max(TotalThresholdForIndex(stage) - 1, 0.0);
    DebugSaved();
}

void Mission::DBG_SetAlmostComplete() {
    m_currentTotalProgress = TotalThresholdForIndex(m_totalStages - 1) - 1;
    DebugSaved();
}

void Mission::DBG_SetComplete() {
    m_currentTotalProgress = TotalThresholdForIndex(m_totalStages - 1);
    DebugSaved();
}

void Mission::DBG_AdjustCurrentIndex(bool increase) {
    if (increase) {
        m_currentTotalProgress = m_currentStageIndex < m_totalStages
                                     ? TotalThresholdForIndex(std::min(m_currentStageIndex + 1, m_totalStages - 1))
                                     : 0;
    } else {
        const int index = m_currentStageIndex == 0 ? m_totalStages : m_currentStageIndex;
        m_currentTotalProgress = TotalThresholdForIndex(index - 1);
    }
    DebugSaved();
}

void Mission::DBG_AdjustProgress(bool increase) {
    m_currentTotalProgress += increase ? 1 : -1;
    if (m_currentTotalProgress <= 0) {
        // Stepping down to 0 or below wraps round to the last threshold, which completes the
        // mission.
        m_currentTotalProgress = TotalThresholdForIndex(m_totalStages - 1);
    }
    DebugSaved();
}

void Mission::DBG_AdjustRewardIndex(bool increase) {
    const int wrap = m_totalStages + 1;
    // The count cycles from 0 to the number of stages. With three stages wrap is 4, so 3 steps up
    // to 0 and 0 steps down to 3; adding wrap is needed because the remainder of -1 is negative.
    m_collectedRewardCount = ((m_collectedRewardCount + (increase ? 1 : -1)) % wrap + wrap) % wrap;
    DebugSaved();
}

UpgradeLocationRarityMission::UpgradeLocationRarityMission(std::shared_ptr<const MissionDefinition> definition)
    : Mission(std::move(definition)) {
    const std::string& text = Definition().TypeParameter();
    // Text that does not start with a number leaves the index at 0.
    std::from_chars(text.data(), text.data() + text.size(), m_locationIndex);
    // Subscribing is tried only here, so the manager has to exist before the mission is built.
    if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
        rooms->OnGeneratorPurchased.Add(this, &UpgradeLocationRarityMission::OnGeneratorPurchased);
    }
}

void UpgradeLocationRarityMission::OnGeneratorPurchased(CurrencyGenerator& room, int /*count*/) {
    if (IsCompleted()) {
        // Once completed, the mission stops listening at the next purchase it hears of.
        if (const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>()) {
            rooms->OnGeneratorPurchased.RemoveAll(this);
        }
        return;
    }
    if (room.List().Index() != m_locationIndex) {
        return;
    }
    const int lowest = static_cast<int>(room.List().LowestGeneratorRarity());
    // Rarities are compared as numbers, and a lowest rarity short of the next stage is not
    // recorded. UpgradeTo fits because the rarity is a level, not an amount to add.
    if (lowest >= static_cast<int>(TotalThresholdForIndex(CurrentStageIndex()))) {
        UpgradeTo(lowest);
    }
}

void PolledMission::Update(float deltaTime) {
    if (IsCompleted()) {
        return;
    }
    m_timeSinceTastCheck += deltaTime;
    if (m_timeSinceTastCheck < CHECK_FREQUENCY) {
        return;
    }
    // The excess time is dropped, so checks lie at least CHECK_FREQUENCY apart.
    m_timeSinceTastCheck = 0;
    Check();
}

void GoldPerSecondMission::Check() {
    const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
    if (!rooms) {
        return;
    }
    const double output = rooms->CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::AllOnline);
    const double old = CurrentTotalProgress();
    if (old >= output) {
        return;
    }
    const double target = TotalThresholdForIndex(CurrentStageIndex());
    if (output >= target) {
        // The difference counts from the remembered best: with 80 remembered and a stage at 100,
        // an output of 120 adds 40 and ends at 120.
        Upgrade(output - old);
    } else {
        // Below the next stage the best so far is only remembered; it is stored with the next stage.
        SetProgressQuietly(output);
    }
}

void LifetimeGoldMission::Check() {
    // A negative threshold means not read yet. Reading it at the first check rather than at
    // construction lets it follow a stage that was loaded in between.
    if (m_targetThreshold < 0) {
        m_targetThreshold = TotalThresholdForIndex(CurrentStageIndex());
    }
    const auto stats = LifetimeStats::Instance();
    if (!stats) {
        return;
    }
    const double lifetime = stats->LifetimeSoftCurrency();
    const double old = CurrentTotalProgress();
    if (lifetime < m_targetThreshold) {
        SetProgressQuietly(lifetime);
        return;
    }
    // Earlier checks have already put the lifetime figure into the total, so only the growth since
    // then is added.
    Upgrade(lifetime - old);
    if (!IsCompleted()) {
        m_targetThreshold = TotalThresholdForIndex(CurrentStageIndex());
    }
}

std::unique_ptr<Mission> MissionFactory::CreateMission(std::shared_ptr<const MissionDefinition> definition) {
    // The type is read before any branch moves the definition away, so the pointer must not be
    // null. Types without a class of their own get a plain Mission, which advances only when
    // others call it.
    switch (definition->MissionType()) {
    case MissionDefinition::Type::UpgradeLocation:
        return std::make_unique<UpgradeLocationRarityMission>(std::move(definition));
    case MissionDefinition::Type::GoldPerSecond: return std::make_unique<GoldPerSecondMission>(std::move(definition));
    case MissionDefinition::Type::TotalGoldMined: return std::make_unique<LifetimeGoldMission>(std::move(definition));
    default: return std::make_unique<Mission>(std::move(definition));
    }
}

} // namespace vusk::game
