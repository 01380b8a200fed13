#include "game/raids/RaidRewardManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"

namespace vusk::game {

void RaidRewardManager::AddCompletedAudit(Audit& audit) {
    Result result;
    result.Held = audit.IsDefeated();
    result.CurrencyLost = audit.CurrencyLost();
    if (const auto audits = ManagerCollection::Get<AuditManager>()) {
        result.ChestId = audits->Chests().TakeCurrentChest(audit);
    }
    m_pending.push_back(std::move(result));
}

void RaidRewardManager::StartRewardsFlow() {
    m_inRewardSequence = true;
    while (!m_pending.empty()) {
        // TODO(raids): the summary popup shows each result, and a held dungeon's chest goes to the chest flow.
        m_shown.push_back(std::move(m_pending.front()));
        m_pending.pop_front();
        if (m_shown.size() > 8) {
            m_shown.pop_front();
        }
    }
    m_inRewardSequence = false;
    if (m_raids) {
        m_raids->EndRewardsFlow();
    }
}

} // namespace vusk::game
