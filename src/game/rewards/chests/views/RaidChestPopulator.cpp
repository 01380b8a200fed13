/*
 * Shows the raid chest now on offer and sells it for keys. Refresh runs every frame: it chooses
 * between the sold-out and the available view, refills the chest's details only when the offer
 * changes, and then sets the button from the connection, the timer and the player's keys. A press
 * opens a preview, and only its purchase callback leads to PurchaseChest, which hands the payment
 * and the opening to the manager's routine.
 */
#include "game/rewards/chests/views/RaidChestPopulator.h"

#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestVisualsDatabase.h"
#include "game/rewards/chests/RaidChestManager.h"
#include "game/rewards/chests/views/ChestImagePopulator.h"
#include "game/rewards/chests/views/ChestInfoPopup.h"
#include "game/rewards/chests/views/MonsterChestRarity.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using namespace UIExtensions;

void RaidChestPopulator::Describe(engine::Type<RaidChestPopulator>& type) {
    using P = RaidChestPopulator;
    type.Field("buyButton", &P::m_buyButton)
        .Field("timerText", &P::m_timerText)
        .Field("nameText", &P::m_nameText)
        .Field("chestImage", &P::m_chestImage)
        .Field("availableContainer", &P::m_availableContainer)
        .Field("allBoughtContainer", &P::m_allBoughtContainer)
        .Field("offlineContainer", &P::m_offlineContainer)
        .Action("PurchaseButtonPressed", &P::_PurchaseButtonPressed);
}

// Without an online manager the player counts as offline.
bool RaidChestPopulator::IsOnline() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online && online->State() == OnlineServiceManager::OnlineState::Online;
}

void RaidChestPopulator::OnStart() {
    m_manager = ManagerCollection::Get<RaidChestManager>();
    m_rarities = GetNode().GetComponentsInChildren<MonsterChestRarity>(engine::Search::All);
    if (m_manager) {
        // Comes before the first Refresh, so that the cell is filled from the current event.
        m_manager->CheckForEventChange();
    }
    Refresh();
}

void RaidChestPopulator::OnUpdate() {
    Refresh();
}

void RaidChestPopulator::Refresh() {
    if (!m_manager) {
        return;
    }
    const bool allBought = m_manager->HasPurchasedAllChests();
    SetVisible(m_allBoughtContainer, allBought);
    SetVisible(m_availableContainer, !allBought);
    if (allBought) {
        return;
    }
    const auto row = m_manager->GetCurrentChestDefinition();
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto chest = row && chests ? chests->GetChestDefinition(row->KeyChestId()) : nullptr;
    if (!chest) {
        // Leaves before m_lastShown is set, so the details are still filled in on the first frame
        // on which the definition can be found.
        return;
    }
    // The row's address serves as the mark of the current offer and is only compared here. Without
    // this test the name, image, price and each rarity row would be rebuilt every frame.
    if (row.get() != m_lastShown) {
        m_lastShown = row.get();
        if (m_buyButton) {
            m_buyButton->SetText("<img=attack_key/> " +
                                 NumberFormatter::CurrencyToString(chest->PurchaseCost(), 0, true, false));
        }
        if (m_chestImage) {
            m_chestImage->SetChest(chest->Type());
        }
        SetText(m_nameText.Get(), LocalisationStrings::GetFullChestName(chest->Type(), chest->GetChestMode()));
        if (m_nameText) {
            m_nameText->SetColor(chests->Visuals().GetColourForChestType(chest->Type()));
        }
        for (MonsterChestRarity* rarity : m_rarities) {
            rarity->Initialise(*chest);
        }
    }
    // The server decides when a key chest may open; without it nothing can be bought.
    const bool online = IsOnline();
    SetVisible(m_offlineContainer, !online);
    // The timer is shown only while online, so the offline notice and the countdown never appear
    // together.
    const double remaining = m_manager->TimeRemaining();
    SetVisible(m_timerText, online && remaining > 0);
    if (!m_buyButton) {
        return;
    }
    // Being offline outranks the timer: the button stays disabled even when no time remains.
    if (!online) {
        m_buyButton->SetState(ButtonStates::Disabled);
    } else if (remaining > 0) {
        m_buyButton->SetState(ButtonStates::Disabled);
        // Skips formatting the time again when the value has not moved since the last frame.
        if (remaining != m_lastRemaining) {
            m_lastRemaining = remaining;
            SetText(m_timerText.Get(), TimeFormatter::TimeToString(remaining, 0));
        }
    } else {
        // Too few keys changes only the look of the button, which can still be pressed; the player
        // is told about the missing keys in PurchaseChest.
        m_buyButton->SetState(m_manager->CanAffordPurchase() ? ButtonStates::CTA : ButtonStates::Normal);
    }
}

void RaidChestPopulator::_PurchaseButtonPressed() {
    // Tested again here, since the connection may have dropped after the last Refresh.
    if (!m_manager || !IsOnline()) {
        return;
    }
    // Must come before CurrentChest, or a press just after an event change could open the preview
    // of the previous event's chest.
    m_manager->CheckForEventChange();
    const auto chest = m_manager->CurrentChest();
    if (!chest) {
        return;
    }
    // While the timer runs the player may still look at the contents, but this preview has no
    // purchase callback.
    if (m_manager->IsTimerActive()) {
        ChestInfoPopup::ShowPopup(*this, chest, ChestInfoDisplayType::InfoOnly, nullptr, nullptr, false);
    } else {
        ChestInfoPopup::ShowPopup(
            *this, chest, ChestInfoDisplayType::PurchaseWithKeys, [this] { PurchaseChest(); }, nullptr, false);
    }
}

void RaidChestPopulator::PurchaseChest() {
    if (!m_manager) {
        return;
    }
    // The chest and the keys are read when the purchase is confirmed, not when the preview opened,
    // because both can change while it is on screen.
    const auto chest = m_manager->CurrentChest();
    if (m_manager->CanAffordPurchase()) {
        StartRoutine(m_manager->PurchaseChestRoutine(chest));
    } else if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::NotEnoughRaidKeys);
    }
}

} // namespace vusk::game
