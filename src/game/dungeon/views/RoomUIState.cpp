/*
 * Ties a room's generator to its name and its multi-buy button, for both the bought and the
 * unbought look. Initialise stores the generator and writes the texts; after that OnUpdate polls
 * whether the button can be pressed. The last written price and count are remembered so that a
 * text is set only when its value changes, and a language change forgets both. A press goes
 * through OnBuyButton, which plays the sound and then buys.
 */
#include "game/dungeon/views/RoomUIState.h"

#include "game/app/format/NumberFormatter.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/economy/generators/CurrencyGenerator.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/ui/localisation/LocalisationStrings.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

using namespace UIExtensions;

using Stage = EnvironmentContext::MultiBuyStages;

void RoomUIState::Describe(engine::Type<RoomUIState>& type) {
    type.Field("name", &RoomUIState::m_name)
        .Field("purchaseButtonContainer", &RoomUIState::m_purchaseButtonContainer)
        .Field("purchaseButton", &RoomUIState::m_purchaseButton)
        .Field("upgradeCountText", &RoomUIState::m_upgradeCountText)
        .Action("OnBuyButton", &RoomUIState::OnBuyButton);
}

void RoomUIState::Initialise(CurrencyGenerator& generator) {
    m_generator = &generator;
    auto& languageChanged = Vorlan::Localisation::OnLanguageChangedEvent();
    // Removing first leaves a single subscription however often the view is bound again.
    languageChanged.Remove(this, &RoomUIState::OnLanguageChanged);
    languageChanged.Add(this, &RoomUIState::OnLanguageChanged);
    UpdateRoomText();
}

void RoomUIState::OnDestroy() {
    Vorlan::Localisation::OnLanguageChangedEvent().Remove(this, &RoomUIState::OnLanguageChanged);
}

void RoomUIState::SetActive(bool active) {
    GetNode().SetActive(active);
}

void RoomUIState::OnLanguageChanged() {
    // The texts of the count and the price are written in the words and number marks of the old language, so what
    // is remembered of them no longer says what is shown.
    m_lastKnownPurchasePrice = -1.0;
    m_lastKnownAvailableUpgrades = -1;
    // Has to follow the two resets: the price refresh inside it would otherwise find nothing
    // changed and keep the old language's text. With -1 remembered, even a price of 0 counts as
    // new.
    UpdateRoomText();
}

void RoomUIState::UpdateRoomText() {
    if (!m_generator) {
        return;
    }
    SetLocalisedText(m_name.Get(), LocalisationStrings::GetRoomName(EnvironmentManager::CurrentEnvironmentIndex(),
                                                                    m_generator->Index()));
    RefreshPriceOnPurchaseButton();
}

void RoomUIState::RefreshPriceOnPurchaseButton() {
    if (!m_generator) {
        return;
    }
    const EnvironmentContext& context = EnvironmentManager::Context();
    int count = context.MultiBuyValue();
    double cost = 0;
    // At Max the generator works out the count and fills in cost through the reference. At the
    // other stages the count is given: a value of 10 shows 10 and the price of 10 levels.
    if (context.MultiBuyStage() == Stage::Max) {
        count = m_generator->GetMaxAfford(cost);
    } else {
        cost = m_generator->GetPrice(count);
    }
    SetNumUpgrades(count);
    // The count has been written by now, so a new count at an unchanged price still shows. A
    // remembered 150 against a new 150.00005 differs by less than 0.0001 and is not written again.
    if (std::abs(cost - m_lastKnownPurchasePrice) < 0.0001) {
        return;
    }
    if (m_purchaseButton) {
        m_purchaseButton->SetSpecifiedText(NumberFormatter::CurrencyToString(cost, 2, true, false));
    }
    m_lastKnownPurchasePrice = cost;
}

void RoomUIState::SetNumUpgrades(int numOfUpgrades) {
    if (numOfUpgrades == m_lastKnownAvailableUpgrades) {
        return;
    }
    for (const auto& text : m_upgradeCountText) {
        SetLocalisedTextParams(text.Get(), {std::to_string(numOfUpgrades)});
    }
    m_lastKnownAvailableUpgrades = numOfUpgrades;
}

void RoomUIState::OnBuyButton() {
    if (!m_generator) {
        Vorlan::ZVKLog::Error("Room missing generator!");
        return;
    }
    // The sound depends on whether the room is bought yet, so it comes before the purchase;
    // afterwards a first purchase could already pass for an upgrade.
    PlayBuySound();
    CurrencyGeneratorExtensions::Multibuy(*m_generator);
}

void RoomUIState::PlayBuySound() {
    if (!m_generator) {
        return;
    }
    // A first purchase has its own sound whatever the stage: an unbought room at X10 plays
    // UI_Button_BuyNewRoom.
    if (!m_generator->IsPurchased()) {
        PlaySound(SFXAudioKey::UI_Button_BuyNewRoom);
        return;
    }
    switch (const Stage stage = EnvironmentManager::Context().MultiBuyStage()) {
    case Stage::X1: PlaySound(SFXAudioKey::UI_Button_RoomPurchase1X); break;
    case Stage::X10: PlaySound(SFXAudioKey::UI_Button_RoomPurchase10X); break;
    case Stage::X50: PlaySound(SFXAudioKey::UI_Button_RoomPurchase50X); break;
    case Stage::Max: PlaySound(SFXAudioKey::UI_Button_RoomPurchaseMAX); break;
    // An unknown stage costs only the sound; OnBuyButton goes on to the purchase.
    default: Vorlan::ZVKLog::Warning("Unknown Multibuy Stage: {0}", ToString(stage)); break;
    }
}

bool RoomUIState::ShouldUpdate() const {
    return m_generator && GetNode().IsActive() && EnvironmentManager::IsInOwnDungeon();
}

// The unbought look calls this from its own update, while the bought look replaces it.
void RoomUIState::OnUpdate() {
    if (ShouldUpdate()) {
        RefreshButton();
    }
}

void RoomUIState::RefreshButton() {
    if (!m_generator) {
        return;
    }
    if (m_purchaseButton) {
        m_purchaseButton->SetState(m_generator->CanPurchase(EnvironmentManager::Context().MultiBuyValue())
                                       ? ButtonStates::Normal
                                       : ButtonStates::Disabled);
    }
    // At the other stages nothing here depends on the wallet except the button's state, so the
    // price text is left alone.
    if (EnvironmentManager::Context().MultiBuyStage() == Stage::Max) {
        RefreshPriceOnPurchaseButton();
    }
}

} // namespace vusk::game
