#include "game/dungeon/views/RoomUIPurchasedState.h"

#include "game/app/ComponentExtensions.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/defenderstatus/RoomUIDefenderStatus.h"
#include "game/dungeon/views/RoomUIInfo.h"
#include "game/dungeon/views/RoomUITimer.h"
#include "game/dungeon/views/RoomUpgradeAnim.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/trophies/TrophyManager.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {

using namespace UIExtensions;

void RoomUIPurchasedState::Describe(engine::Type<RoomUIPurchasedState>& type) {
    type.Base<RoomUIState>()
        .Field("timerUI", &RoomUIPurchasedState::m_timerUI)
        .Field("roomInfoUI", &RoomUIPurchasedState::m_roomInfoUI)
        .Field("upgradeAnim", &RoomUIPurchasedState::m_upgradeAnim)
        .Field("defenderStatus", &RoomUIPurchasedState::m_defenderStatus);
}

void RoomUIPurchasedState::Initialise(CurrencyGenerator& generator) {
    RoomUIState::Initialise(generator);
    if (m_defenderStatus) {
        m_defenderStatus->Unregister();
        m_defenderStatus->Initialise(generator);
        m_defenderStatus->Refresh();
    }
    if (m_timerUI) {
        m_timerUI->Initialise(generator);
    }
    if (m_roomInfoUI) {
        m_roomInfoUI->Initialise(generator);
    }
    if (m_upgradeAnim) {
        m_upgradeAnim->Initialise(generator);
    }
    OnRoomLeveledUp(generator.Count(), generator.Count());
    OnRoomRarityLeveledUp(generator.CurrentLevel(), generator.CurrentLevel());
    RefreshTimer();
    if (m_roomInfoUI) {
        m_roomInfoUI->Refresh();
    }
    RefreshPriceOnPurchaseButton();
    if (m_purchaseButton) {
        ComponentExtensions::RequireComponent<TutorialVisualTarget>(m_purchaseButton->GetNode())
            .SetTargetId(Format("room_{0}_upgrade", generator.Index()));
    }
    Unregister();
    Register();
}

void RoomUIPurchasedState::OnDestroy() {
    Unregister();
    RoomUIState::OnDestroy();
}

void RoomUIPurchasedState::Register() {
    if (std::exchange(m_isRegistered, true)) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnHideRoomObjects.Add(this, &RoomUIPurchasedState::HidePurchaseButton);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnMultipliersChanged.Add(this, &RoomUIPurchasedState::RefreshTimer);
    }
    if (const auto trophies = TrophyManager::Instance()) {
        trophies->OnTrophyEarned.Add(this, &RoomUIPurchasedState::OnTrophyEarned);
    }
}

void RoomUIPurchasedState::Unregister() {
    if (!std::exchange(m_isRegistered, false)) {
        return;
    }
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnHideRoomObjects.Remove(this, &RoomUIPurchasedState::HidePurchaseButton);
    }
    if (const auto rooms = CurrencyGeneratorManager::Instance()) {
        rooms->OnMultipliersChanged.Remove(this, &RoomUIPurchasedState::RefreshTimer);
    }
    if (const auto trophies = TrophyManager::Instance()) {
        trophies->OnTrophyEarned.Remove(this, &RoomUIPurchasedState::OnTrophyEarned);
    }
}

void RoomUIPurchasedState::RefreshTimer() {
    if (m_timerUI) {
        m_timerUI->Refresh();
    }
}

void RoomUIPurchasedState::OnTrophyEarned(int location, CurrencyGeneratorRarity /*rarity*/,
                                          CurrencyGeneratorRarity /*previous*/) {
    if (m_generator && m_generator->List().Index() == location) {
        RefreshTimer();
    }
}

void RoomUIPurchasedState::OnRoomLeveledUp(int /*oldCount*/, int /*newCount*/) {
    RefreshTimer();
    if (m_roomInfoUI) {
        m_roomInfoUI->RefreshLevel();
    }
    if (m_upgradeAnim) {
        m_upgradeAnim->CheckUpgrade();
    }
    RefreshPriceOnPurchaseButton();
}

void RoomUIPurchasedState::OnRoomRarityLeveledUp(const CurrencyGenerator::LevelRow& /*oldLevel*/,
                                                 const CurrencyGenerator::LevelRow& /*newLevel*/) {
    if (m_roomInfoUI) {
        m_roomInfoUI->RefreshRarity();
    }
}

void RoomUIPurchasedState::HidePurchaseButton(bool isHidden) {
    m_purchIsHidden = isHidden;
    SetVisible(m_purchaseButtonContainer, !isHidden);
}

bool RoomUIPurchasedState::HasBeenVisitedByRaidersInCurrentRaid() const {
    // TODO(raids): no raid reaches a room yet.
    return false;
}

void RoomUIPurchasedState::OnUpdate() {
    if (!ShouldUpdate()) {
        return;
    }
    RefreshButton();
    if (m_roomInfoUI) {
        m_roomInfoUI->SetLevelVisibility(true);
    }
    const bool visited = HasBeenVisitedByRaidersInCurrentRaid();
    if (m_timerUI) {
        m_timerUI->EnableUI(!visited);
    }
    if (m_defenderStatus) {
        m_defenderStatus->EnablePortraitSelect(!visited);
        m_defenderStatus->SetHasBeenVisitedByRaidState(visited);
    }
    SetVisible(m_purchaseButtonContainer, !visited && !m_purchIsHidden);
}

} // namespace vusk::game
