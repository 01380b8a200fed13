#include "game/raids/RaidRewardManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestRewardManager.h"

namespace vusk::game {

void RaidRewardManager::AddCompletedAudit(Audit& audit) {
    Result result;
    result.Held = audit.IsDefeated();
    result.CurrencyLost = audit.CurrencyLost();
    if (const auto audits = ManagerCollection::Get<AuditManager>()) {
        result.Chest = audits->Chests().TakeCurrentChest(audit);
    }
    m_pending.push_back(std::move(result));
}

void RaidRewardManager::StartRewardsFlow() {
    m_inRewardSequence = true;
    while (!m_pending.empty()) {
        // TODO(raids): the summary popup shows each result before its chest.
        // The chest of a held dungeon is paid whatever is shown, so that no popup in front can lose it.
        if (const Result& result = m_pending.front(); result.Held && result.Chest) {
            if (const auto chests = ManagerCollection::Get<ChestRewardManager>()) {
                chests->ObtainChest(result.Chest, EconomyTracking::Context::AI_Defence, nullptr, false);
            }
        }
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
