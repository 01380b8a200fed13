/*
 * Shows the bonus of the current cost row and pays it into the attack star wallet when the player
 * collects. EnergyManager works out the amount and remembers that it was paid, so the popup holds
 * no payment state. Both the button and the back key go through CollectButtonPressed, which closes
 * the popup whether or not it paid.
 */
#include "game/economy/energy/views/EnergyBonusPopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/stars/StarManager.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void EnergyBonusPopup::Describe(engine::Type<EnergyBonusPopup>& type) {
    type.Base<Popup>()
        .Field("quantityText", &EnergyBonusPopup::m_quantityText)
        .Field("badge", &EnergyBonusPopup::m_badge)
        .Action("CollectButtonPressed", &EnergyBonusPopup::CollectButtonPressed);
}

void EnergyBonusPopup::OnCreate() {
    Popup::OnCreate();
    if (const auto energy = ManagerCollection::Get<EnergyManager>()) {
        UIExtensions::SetText(m_quantityText.Get(), "+" + std::to_string(energy->DetermineCurrentBonusKeys()));
    }
    UIExtensions::SetVisible(m_badge, SubscriptionManager::AnyAreActive());
}

void EnergyBonusPopup::CollectButtonPressed() {
    const auto energy = ManagerCollection::Get<EnergyManager>();
    const auto stars = ManagerCollection::Get<StarManager>();
    // The button and the back key both collect, and a second press while the popup closes must not pay again.
    if (energy && stars && !energy->HasCollectedBonus()) {
        // The amount is worked out anew here, so it follows the effects running at the press, not
        // those at opening.
        stars->AttackStarWallet().Add(energy->DetermineCurrentBonusKeys(), EconomyTracking::Context::Energy_Bonus,
                                      std::to_string(LeaderboardEventManager::CurrentTournamentID()));
        energy->MarkBonusAsCollected();
    }
    Close();
}

bool EnergyBonusPopup::BackPressed() {
    CollectButtonPressed();
    // True reports the key as handled.
    return true;
}

} // namespace vusk::game
