#pragma once

#include "engine/scene/Component.h"

#include <deque>
#include <memory>
#include <string>

namespace vusk::game {

class Audit;
class Chest;
class RaidManager;

/// The queue of finished audits and their results: each one's outcome, the gold it cost and the chest it pays. The
/// raid manager hands every completed audit in and starts the flow; when the flow is done the manager cleans up.
class RaidRewardManager final : public engine::Component {
public:
    /// What one audit came to.
    struct Result {
        bool Held = false;
        double CurrencyLost = 0;
        /// The chest of the audit's loop, taken whatever the outcome, so that the loop always moves on.
        std::shared_ptr<Chest> Chest;
        int RaidIndex = 0;
    };

    void Initialise(RaidManager& raids) { m_raids = &raids; }
    /// Records the summary and takes the audit's chest. A held dungeon is paid it when the flow runs.
    void AddCompletedAudit(Audit& audit);
    void StartRewardsFlow();
    bool InRewardSequence() const { return m_inRewardSequence; }
    const std::deque<Result>& Pending() const { return m_pending; }
    /// The results handed out so far, the latest last.
    const std::deque<Result>& Shown() const { return m_shown; }

private:
    engine::Ref<RaidManager> m_raids;
    std::deque<Result> m_pending;
    std::deque<Result> m_shown;
    bool m_inRewardSequence = false;
};

} // namespace vusk::game
