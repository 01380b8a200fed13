#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/analytics/EconomyTracking.h"
#include "game/raids/summary/RaidSummaryScreen.h"
#include "game/ui/PopupType.h"

#include <vector>

namespace vusk::game {

class Audit;
class RaidManager;

/// The queue of finished audits and the flow that shows them: one summary popup after another, in the order the
/// audits ended, and for a dungeon that held the chest of its audit, opened before the next summary loads.
///
/// Every audit takes the chest of its loop when it is queued, held or not, so the loop always moves on; only a held
/// dungeon is paid it. When the queue is done the raid manager is told, and it cleans the audit up.
class RaidRewardManager final : public engine::Component {
public:
    void Initialise(RaidManager& raids);
    /// Queues the outcome of an audit and takes its chest. Attack raids have results of their own and are refused.
    void AddCompletedAudit(Audit& audit);
    /// Starts showing what is queued, unless the flow is running already: it then picks new results up by itself.
    void StartRewardsFlow();
    /// True while results wait to be shown or are being shown.
    bool InRewardSequence() const { return !m_aiRaidResults.empty() || m_summaryRoutine.IsRunning(); }
    const std::vector<RaidSummaryScreen::Result>& QueuedResults() const { return m_aiRaidResults; }

private:
    engine::Routine SummaryRoutine(PopupType popupType, EconomyTracking::Context context);

    engine::Ref<RaidManager> m_raids;
    std::vector<RaidSummaryScreen::Result> m_aiRaidResults;
    engine::RoutineHandle m_summaryRoutine;
};

} // namespace vusk::game
