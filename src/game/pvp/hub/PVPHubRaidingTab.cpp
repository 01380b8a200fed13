#include "game/pvp/hub/PVPHubRaidingTab.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/energy/views/EnergyPurchasePopup.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/PVPAttackRaidManager.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/pvp/views/RaiderPicker.h"
#include "game/raids/RaidManager.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {
void PVPHubRaidingTab::Describe(engine::Type<PVPHubRaidingTab>& type) {
    type.Base<RaidingTabBase>()
        .Field("attackerPicker", &PVPHubRaidingTab::m_attackerPicker)
        .Action("_StartRaidClicked", &PVPHubRaidingTab::_StartRaidClicked)
        .Action("_DefenceButtonClicked", &PVPHubRaidingTab::_DefenceButtonClicked)
        .Action("_CollectDefenseResultsClicked", &PVPHubRaidingTab::_CollectDefenseResultsClicked)
        .Action("_RaiderPickerReadyClicked", &PVPHubRaidingTab::_RaiderPickerReadyClicked)
        .Action("_FactionToAttackSelected", &PVPHubRaidingTab::_FactionToAttackSelected);
}

void PVPHubRaidingTab::Initialise() {
    m_hub = GetComponentInParent<PVPHubPopupNew>(engine::Search::All);
}

const LeaderboardEventManagerBase* PVPHubRaidingTab::DefenceResultsManager() const {
    return ManagerCollection::Get<LeaderboardEventManager>().Get();
}

void PVPHubRaidingTab::RefreshTabContent() {
    ResetStartAnimation();
    RefreshRaidKeysSide();
}

bool PVPHubRaidingTab::CanStartRaid() const {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    return tournaments && tournaments->HasEvent() && tournaments->RemainingSecondsInCurrentEvent() > 0;
}

void PVPHubRaidingTab::_StartRaidClicked() {
    // One start at a time: taps while it waits for the last attack's end, or for an answer, add nothing.
    if (!m_starting.IsRunning()) {
        m_starting = StartRoutine(StartRaid());
    }
}

engine::Routine PVPHubRaidingTab::StartRaid() {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!scenes) {
        co_return;
    }
    // A tap just after the last attack's popups have gone comes before its end has settled. The new attack starts
    // once it has, unless the tab has gone meanwhile.
    if (IsAttackRaidInUse()) {
        co_await engine::Until([] { return !IsAttackRaidInUse(); });
        if (!GetNode().IsActive()) {
            co_return;
        }
    }
    bool conflict = false;
    // Only heroes in the player's own dungeon are worth the question.
    if (raids && raids->IsAuditRunning()) {
        conflict = true;
        engine::Ref<Popup> loaded;
        co_await scenes->LoadPopupAysnc(PopupType::PvPConflict, loaded);
        // Wherever the question lies: a view that came by itself in the same frame may lie over it, and the answer
        // given once it has gone still counts.
        if (const engine::Pin<PVPConflictPopup> popup = dynamic_cast<PVPConflictPopup*>(loaded.Get())) {
            co_await popup->WaitForClose();
            // Only a Continue cuts the running raid short for the attack.
            conflict = !popup->ContinueConfirmed();
        }
    }
    if (const auto energy = ManagerCollection::Get<EnergyManager>(); energy && !energy->CanEarnMoreKeys()) {
        engine::Ref<Popup> loaded;
        // A view that comes by itself, as the level-up after the last attack does, may be loading just then, and the
        // question is refused: it is asked again once that load is over, so that no attack starts unasked.
        for (bool busy = true; busy && !loaded && GetNode().IsActive();) {
            busy = scenes->IsLoadInProgress();
            co_await scenes->LoadPopupAysnc(PopupType::EnergyPurchase, loaded);
        }
        if (!loaded && !GetNode().IsActive()) {
            co_return;
        }
        if (const engine::Pin<EnergyPurchasePopup> popup = dynamic_cast<EnergyPurchasePopup*>(loaded.Get())) {
            co_await popup->WaitForClose();
            const auto result = popup->PopupResult();
            if (result != EnergyPurchasePopup::Result::Continue && result != EnergyPurchasePopup::Result::Purchase) {
                co_return;
            }
        }
    }
    if (conflict || !CanStartRaid()) {
        co_return;
    }
    if (raids) {
        raids->PostponeActiveRaids(true);
    }
    PlayStartAnimation();
}

void PVPHubRaidingTab::_RaiderPickerReadyClicked() {
    if (m_hub) {
        m_hub->OpenPage(PVPHubPopupNew::PageType::FactionToAttack);
    }
}

void PVPHubRaidingTab::BeginRaid() {
    // The tab is hidden behind the page of the school to attack by now, so the hub, which is shown, runs the send.
    if (!m_sending && m_hub) {
        m_hub->StartRoutine(SendParty());
    }
}

engine::Routine PVPHubRaidingTab::SendParty() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    if (!online || !m_attackerPicker) {
        co_return;
    }
    m_sending = true;
    const engine::RoutineHandle attack =
        online->GoRaiding(m_attackerPicker->PickedRaiders(), m_attackerPicker->PickedSpellCards());
    co_await attack;
    m_sending = false;
    const auto attacks = PVPAttackRaidManager::Instance();
    if (attacks && attacks->CurrentState() == PVPAttackRaidManager::State::Raiding && m_hub) {
        m_hub->Close();
    }
}

} // namespace vusk::game
