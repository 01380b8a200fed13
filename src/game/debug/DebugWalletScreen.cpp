#include "game/debug/DebugWalletScreen.h"

#include "base/Format.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/canvas/widgets/Slider.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/debug/DebugWidgets.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {
namespace {

using NumberFormatter::CurrencyToString;
using NumberFormatter::GetNumberComponents;
using NumberFormatter::NumberComponents;
using Vorlan::KeyValueStorage;

constexpr const char* STORE_KEY = "DebugWallet";

/// The wallets by the number that the buttons give: gold, gems, prestige and keys.
Wallet* WalletOf(int type) {
    static constexpr Currency CURRENCIES[] = {Currency::SoftCurrency, Currency::PremiumCurrency,
                                              Currency::PrestigeCurrency, Currency::RaidKeyCurrency};
    const auto profile = Profile::Instance();
    if (!profile || type < 0 || type >= static_cast<int>(std::size(CURRENCIES))) {
        return nullptr;
    }
    return &profile->GetWallet(CURRENCIES[type]);
}

} // namespace

void DebugWalletScreen::Describe(engine::Type<DebugWalletScreen>& type) {
    type.Field("amountSlider", &DebugWalletScreen::m_amountSlider)
        .Field("exponentSlider", &DebugWalletScreen::m_exponentSlider)
        .Field("amountText", &DebugWalletScreen::m_amountText)
        .Field("exponentText", &DebugWalletScreen::m_exponentText)
        .Field("editedCurrencyText", &DebugWalletScreen::m_editedCurrencyText)
        .Field("currencyTypeButton", &DebugWalletScreen::m_currencyTypeButton)
        .Field("balancesText", &DebugWalletScreen::m_balancesText)
        .Field("spellMultiplierButton", &DebugWalletScreen::m_spellMultiplierButton)
        .Field("trophyMultiplierButton", &DebugWalletScreen::m_trophyMultiplierButton)
        .Field("wheelMultiplierButton", &DebugWalletScreen::m_wheelMultiplierButton)
        .Field("presentMultiplierButton", &DebugWalletScreen::m_presentMultiplierButton)
        .Field("offlineMultiplierButton", &DebugWalletScreen::m_offlineMultiplierButton)
        .Field("onlineMultiplierButton", &DebugWalletScreen::m_onlineMultiplierButton)
        .Field("gpsInput", &DebugWalletScreen::m_gpsInput)
        .Field("perSecondCurrencyText", &DebugWalletScreen::m_perSecondCurrencyText)
        .Field("currencyGeneratorMultipliersText", &DebugWalletScreen::m_currencyGeneratorMultipliersText)
        .Action("GetGeneratorInfoButtonPressed", &DebugWalletScreen::GetGeneratorInfoButtonPressed)
        .Action("ToggleType", &DebugWalletScreen::ToggleType)
        .Action("SliderValueChanged", &DebugWalletScreen::SliderValueChanged)
        .Action("DebugAddMoney", &DebugWalletScreen::DebugAddMoney)
        .Action("DebugSubtractMoney", &DebugWalletScreen::DebugSubtractMoney)
        .Action("DebugSetMoney", &DebugWalletScreen::DebugSetMoney)
        .Action("AddTime", &DebugWalletScreen::AddTime)
        .Action("ChangeGPSSeconds", &DebugWalletScreen::ChangeGPSSeconds)
        .Action("UpdateGPS", &DebugWalletScreen::UpdateGPS)
        .Action("ToggleSpellMultiplier", &DebugWalletScreen::ToggleSpellMultiplier)
        .Action("ToggleTrophyMultiplier", &DebugWalletScreen::ToggleTrophyMultiplier)
        .Action("ToggleWheelMultiplier", &DebugWalletScreen::ToggleWheelMultiplier)
        .Action("TogglePresentMultiplier", &DebugWalletScreen::TogglePresentMultiplier)
        .Action("ToggleOfflineMultiplier", &DebugWalletScreen::ToggleOfflineMultiplier)
        .Action("ToggleOnlineMultiplier", &DebugWalletScreen::ToggleOnlineMultiplier);
}

double DebugWalletScreen::GetAmountEntered() const {
    const double exponent = m_exponentSlider ? m_exponentSlider->Value() * 3.0 : 0.0;
    const double amount = m_amountSlider ? m_amountSlider->Value() : 0.0;
    return std::pow(10.0, exponent) * amount;
}

std::string DebugWalletScreen::GetFullTimeString(double seconds) {
    const auto total = static_cast<std::int64_t>(std::floor(std::max(seconds, 0.0)));
    const std::int64_t parts[] = {total / 86400, total % 86400 / 3600, total % 3600 / 60, total % 60};
    static constexpr const char* UNITS[] = {"d ", "h ", "m ", "s"};
    std::string text;
    for (std::size_t part = 0; part < std::size(parts); ++part) {
        if (parts[part] > 0) {
            text += std::to_string(parts[part]) + UNITS[part];
        }
    }
    return text;
}

void DebugWalletScreen::OnEnable() {
    RefreshSwitches();
    RefreshEditedAmount();
    UpdateGPS();
    UpdateGeneratorText();
}

void DebugWalletScreen::UpdateGeneratorText() {
    const auto snapshot = InboxManagerHelpers::GetSavedGeneratorInfo(InboxManagerHelpers::GENERATOR_INFO_FILE);
    if (!snapshot) {
        ShowText(m_currencyGeneratorMultipliersText, "No information recorded.");
        return;
    }
    std::string text;
    for (const auto& [name, value] : *snapshot) {
        text += Format("<color=Gold>{0}</color>\n{1}\n\n", name, value);
    }
    ShowText(m_currencyGeneratorMultipliersText, text);
}

void DebugWalletScreen::GetGeneratorInfoButtonPressed() {
    InboxManagerHelpers::SaveGeneratorInfoLocally(InboxManagerHelpers::GENERATOR_INFO_FILE);
    UpdateGeneratorText();
}

void DebugWalletScreen::OnUpdate() {
    if (m_balancesText && Profile::Instance()) {
        std::string balances;
        for (int type = 0; type < 4; ++type) {
            static constexpr const char* ICONS[] = {"<img=soft/>", "<img=premium/>", "<img=prestige/>",
                                                    "<img=attack_key/>"};
            balances += Format("{0} {1}   ", ICONS[type], CurrencyToString(WalletOf(type)->Value(), 2));
        }
        ShowText(m_balancesText, balances);
    }
    UpdateGPS();
}

void DebugWalletScreen::RefreshEditedAmount() {
    const NumberComponents amount = GetNumberComponents(GetAmountEntered(), 2, false, false);
    ShowText(m_amountText, amount.Number);
    ShowText(m_exponentText, amount.Suffix);
    ShowText(m_editedCurrencyText, amount.Full());
}

void DebugWalletScreen::ToggleType() {
    // The label steps through six places of which only the first four have a currency, as it always has.
    m_currencyType = (m_currencyType + 7) % 6;
    static constexpr const char* LABELS[] = {"<img=soft/>", "<img=premium/>", "<img=prestige/>", "<img=attack_key/>"};
    if (m_currencyTypeButton && m_currencyType < 4) {
        m_currencyTypeButton->SetText(LABELS[m_currencyType]);
    }
    RefreshEditedAmount();
}

void DebugWalletScreen::DebugAddMoney(int type) {
    if (Wallet* wallet = WalletOf(type)) {
        wallet->Add(GetAmountEntered(), EconomyTracking::Context::Debug);
    }
}

void DebugWalletScreen::DebugSubtractMoney(int type) {
    if (Wallet* wallet = WalletOf(type)) {
        wallet->Spend(GetAmountEntered(), EconomyTracking::Context::Debug);
    }
}

void DebugWalletScreen::DebugSetMoney(int type) {
    if (Wallet* wallet = WalletOf(type)) {
        wallet->Set(GetAmountEntered());
    }
}

void DebugWalletScreen::AddTime(int seconds) {
    if (const auto updatables = UpdatableManager::Instance()) {
        updatables->AddTime(seconds);
    }
}

void DebugWalletScreen::ChangeGPSSeconds(int seconds) {
    SetInputText(m_gpsInput, std::to_string(seconds));
    UpdateGPS();
}

void DebugWalletScreen::UpdateGPS() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const double seconds = InputNumber(m_gpsInput).value_or(0);
    if (!generators || !m_perSecondCurrencyText) {
        return;
    }
    const double gold = generators->CalculateOutputOverTime(seconds, ZVKTime::UtcNowTimestamp(),
                                                            static_cast<MultiplierTypes>(m_generatorType));
    ShowText(m_perSecondCurrencyText,
             Format("{0}{1} after {2}", "<img=soft/>", CurrencyToString(gold, 2), GetFullTimeString(seconds)));
}

void DebugWalletScreen::ToggleButton(const engine::Ref<ZVKButton>& button, int bit) {
    if (FlipSwitch(button)) {
        m_generatorType |= bit;
    } else {
        m_generatorType &= ~bit;
    }
    UpdateGPS();
}

void DebugWalletScreen::RefreshSwitches() {
    SetSwitch(m_spellMultiplierButton, (m_generatorType & 1) != 0);
    SetSwitch(m_trophyMultiplierButton, (m_generatorType & 2) != 0);
    SetSwitch(m_wheelMultiplierButton, (m_generatorType & 4) != 0);
    SetSwitch(m_presentMultiplierButton, (m_generatorType & 8) != 0);
    SetSwitch(m_offlineMultiplierButton, (m_generatorType & 16) != 0);
    SetSwitch(m_onlineMultiplierButton, (m_generatorType & 32) != 0);
}

// The entry's names are crossed, "Value" holding the exponent and "Exponent" the amount, as stored inputs have them.
void DebugWalletScreen::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(STORE_KEY);
    stored->BulkClear();
    stored->BulkSet("Value", m_exponentSlider ? m_exponentSlider->Value() : 0.0f);
    stored->BulkSet("Exponent", m_amountSlider ? m_amountSlider->Value() : 0.0f);
    stored->BulkSet("GeneratorMultipliers", static_cast<std::int32_t>(m_generatorType));
    stored->BulkSet("EarningsCalculator", static_cast<std::int32_t>(InputNumber(m_gpsInput).value_or(0)));
    stored->FinishBulk();
}

void DebugWalletScreen::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(STORE_KEY);
    if (stored) {
        if (m_exponentSlider) {
            m_exponentSlider->SetValue(Vorlan::SafeGet<float>(stored, "Value", 0));
        }
        if (m_amountSlider) {
            m_amountSlider->SetValue(Vorlan::SafeGet<float>(stored, "Exponent", 0));
        }
        SetInputText(m_gpsInput, std::to_string(Vorlan::SafeGet<std::int32_t>(stored, "EarningsCalculator", 0)));
        m_generatorType = Vorlan::SafeGet<std::int32_t>(stored, "GeneratorMultipliers", 0);
    }
    RefreshSwitches();
}

} // namespace vusk::game
