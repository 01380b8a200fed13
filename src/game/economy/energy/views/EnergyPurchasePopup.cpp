/*
 * Sells or gives an early end to the energy period and records the player's choice in m_result.
 * Refresh shows the price, and ResetButtonPressed either starts ResetRoutine or opens the gem
 * shortfall popup. ResetRoutine asks the game server first and spends gems only after it has
 * agreed, then closes the popup. EnergyManager does the actual spending and resetting.
 */
#include "game/economy/energy/views/EnergyPurchasePopup.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/gameserver/EventService.h"
#include "game/profile/Profile.h"
#include "game/store/NotEnoughGemsPopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

namespace {

// Needs a loaded profile, as the instance is used without a check.
Wallet& Gems() {
    return Profile::Instance()->GetWallet(Currency::PremiumCurrency);
}

} // namespace

void EnergyPurchasePopup::Describe(engine::Type<EnergyPurchasePopup>& type) {
    type.Base<Popup>()
        .Field("priceText", &EnergyPurchasePopup::m_priceText)
        .Field("priceCtaText", &EnergyPurchasePopup::m_priceCtaText)
        .Action("ResetButtonPressed", &EnergyPurchasePopup::ResetButtonPressed)
        .Action("ContinueButtonPressed", &EnergyPurchasePopup::ContinueButtonPressed);
}

void EnergyPurchasePopup::OnCreate() {
    Popup::OnCreate();
    // Stays Back unless a button's path changes it, so closing in another way reads as going back.
    m_result = Result::Back;
    m_energy = ManagerCollection::Get<EnergyManager>();
    Refresh();
}

void EnergyPurchasePopup::OnEnable() {
    if (m_energy) {
        // The period can run out while the popup is open; the price then turns to free.
        m_energy->EnergyTimerExpired.Add(this, &EnergyPurchasePopup::Refresh);
    }
}

void EnergyPurchasePopup::OnDisable() {
    if (m_energy) {
        m_energy->EnergyTimerExpired.Remove(this, &EnergyPurchasePopup::Refresh);
    }
}

void EnergyPurchasePopup::Refresh() {
    if (!m_energy) {
        return;
    }
    // A free reset costs no gems, so it shows none.
    const std::string price = m_energy->IsTimerActive() ? "<img=premium/> " + std::to_string(m_energy->RefillCost())
                                                        : Vorlan::Localisation::Translate("FREE");
    for (const auto& text : {m_priceText, m_priceCtaText}) {
        UIExtensions::SetText(text.Get(), price);
    }
}

void EnergyPurchasePopup::ResetButtonPressed() {
    // m_resetting is true while a reply is awaited, so a second press cannot start a second reset.
    if (m_resetting || !m_energy) {
        return;
    }
    // A reset shown as free costs nothing, so only a running period asks for gems.
    if (!m_energy->IsTimerActive() || m_energy->CanAffordEnergyReset(Gems())) {
        StartRoutine(ResetRoutine());
        return;
    }
    // The shortfall popup leads on to the store's gems.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // Runs on the scene manager instead of this popup. This popup stays open and its result is
        // unchanged.
        scenes->StartRoutine(NotEnoughGemsPopup::ShowRoutine("Energy_Not_Enough_Gems",
                                                             CTAAnalyticGenerator::CTACategory::IAP, "Energy"));
    }
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(SFXAudioKey::UI_Button_Generic);
    }
}

engine::Routine EnergyPurchasePopup::ResetRoutine() {
    m_resetting = true;
    const auto reply = std::make_shared<std::optional<EventService::ResetEnergyResult>>();
    co_await EventService::ResetEnergy(reply);
    // An empty reply or a refusal spends nothing and leaves m_result as it was; the popup still
    // closes.
    if (*reply && (*reply)->Reset) {
        m_result = Result::Purchase;
        // Checked again because the period may have ended during the wait, in which case no gems
        // are taken.
        if (m_energy->IsTimerActive()) {
            m_energy->PurchaseEnergyReset(Gems());
        }
    }
    m_resetting = false;
    Close();
}

void EnergyPurchasePopup::ContinueButtonPressed() {
    m_result = Result::Continue;
    Close();
}

} // namespace vusk::game
