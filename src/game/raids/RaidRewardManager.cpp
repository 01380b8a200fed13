#include "game/raids/RaidRewardManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/raids/AuditManager.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void RaidRewardManager::Initialise(RaidManager& raids) {
    m_raids = &raids;
    m_aiRaidResults.clear();
    m_aiRaidResults.reserve(1);
}

void RaidRewardManager::AddCompletedAudit(Audit& audit) {
    if (audit.IsPvP()) {
        Vorlan::ZVKLog::Error("Tried to use the AI raid reward flow for a PVP raid!");
        return;
    }
    RaidSummaryScreen::Result result = RaidSummaryScreen::GetResult(audit);
    if (const auto audits = ManagerCollection::Get<AuditManager>()) {
        result.RaidChest = audits->Chests().TakeCurrentChest(audit);
    }
    // A won chest is owed, and stored so, from now on: a game that stops while the summary is up pays it at the
    // next start rather than losing it.
    if (const auto chests = ManagerCollection::Get<ChestRewardManager>();
        chests && result.RaidChest && result.PlayerSucceeded()) {
        chests->PrepareChest(*result.RaidChest, nullptr, EconomyTracking::Context::AI_Defence);
    }
    m_aiRaidResults.push_back(std::move(result));
}

void RaidRewardManager::StartRewardsFlow() {
    if (m_aiRaidResults.empty() || m_summaryRoutine.IsRunning()) {
        return;
    }
    m_summaryRoutine = StartRoutine(SummaryRoutine(PopupType::RaidSummary, EconomyTracking::Context::AI_Defence));
}

engine::Routine RaidRewardManager::SummaryRoutine(PopupType popupType, EconomyTracking::Context context) {
    // The list is read anew on every pass: an audit that ends while its predecessor is shown joins this run.
    for (std::size_t index = 0; index < m_aiRaidResults.size(); ++index) {
        const RaidSummaryScreen::Result result = m_aiRaidResults[index];
        const auto chest = result.Chest();
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        engine::Ref<Popup> loaded;
        if (scenes) {
            co_await scenes->LoadPopupAysnc(popupType, loaded);
        }
        // Another view may have been loading, so that the summary was refused. The player then misses the summary, but
        // a chest that was won is still paid. A view that came by itself in the frame the summary came up, as a save
        // notice does, may lie over it: the summary is filled and waited for all the same.
        if (auto* popup = dynamic_cast<RaidSummaryScreen*>(loaded.Get())) {
            popup->Populate(result, chest);
            co_await popup->WaitForClose();
        }
        if (result.PlayerSucceeded() && chest) {
            if (const auto chests = ManagerCollection::Get<ChestRewardManager>();
                chests && chest->IsAwaitingCollection()) {
                co_await chests->OpenPreparedChestRoutine(chest, false);
            } else if (chests) {
                co_await chests->ObtainChestRoutine(chest, context, nullptr, false);
            }
        } else if (MissionTracker* missions = MissionTracker::Get()) {
            missions->PlayerLostPVE();
        }
    }
    if (m_raids) {
        m_raids->EndRewardsFlow();
    }
    m_aiRaidResults.clear();
    m_summaryRoutine = {};
}

} // namespace vusk::game
