/*
 * Shows and changes the player's four currency balances, and works out what the generators would
 * earn over a typed number of seconds. Two sliders make the amount that the money methods apply,
 * and the bits of m_generatorType select multiplier types for the earnings estimate. SaveProfile
 * and LoadProfile keep these inputs in one stored entry. A second entry holds a record of the last
 * offline earnings: SaveOfflineEarnings writes it, LoadProfile reads it into m_offlineEarnings,
 * and RefreshOfflineEarnings shows it, so a new record appears only after it has been loaded and
 * the tab refreshed.
 */
#include "game/debug/DebugWalletScreen.h"

#include "base/Culture.h"
#include "base/Format.h"
#include "base/Numbers.h"
#include "engine/canvas/text/Text.h"
#include "engine/canvas/widgets/InputField.h"
#include "engine/canvas/widgets/Slider.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/managers/UpdatableManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/debug/DebugWidgets.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/economy/multipliers/MultiplierCollection.h"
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

// Two entries, because each writer clears its own entry before filling it. Under a shared key,
// saving the inputs would wipe the offline record and the other way round.
constexpr const char* STORE_KEY = "DebugWallet";
constexpr const char* AWAY_KEY = "DebugWallet.awayEarnings";

/// The wallets by the number that the buttons give: gold, gems, prestige and keys.
Wallet* WalletOf(int type) {
    // The position in this table is the number that callers pass, 0 to 3. The icons in OnUpdate
    // and the labels in ToggleType use the same order, so all three have to change together.
    static constexpr Currency CURRENCIES[] = {Currency::SoftCurrency, Currency::PremiumCurrency,
                                              Currency::PrestigeCurrency, Currency::RaidKeyCurrency};
    const auto profile = Profile::Instance();
    // Any number outside the table gives null, as does a missing profile: 3 is the keys, 4 is
    // already nothing.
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
        .Field("offlineEarningsText", &DebugWalletScreen::m_offlineEarningsText)
        .Field("offlineEarningsMultipliers", &DebugWalletScreen::m_offlineEarningsMultipliers)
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

// Each whole step of the exponent slider is a factor of one thousand. With the exponent at 2 and
// the amount at 5.5 this is 10 to the power 6 times 5.5, or 5,500,000. A missing exponent slider
// leaves a factor of 1, a missing amount slider makes the whole result 0.
double DebugWalletScreen::GetAmountEntered() const {
    const double exponent = m_exponentSlider ? m_exponentSlider->Value() * 3.0 : 0.0;
    const double amount = m_amountSlider ? m_amountSlider->Value() : 0.0;
    return std::pow(10.0, exponent) * amount;
}

// Cuts the time to whole seconds and leaves out the parts that are zero: 3605 has no days, 1 hour,
// 0 minutes and 5 seconds and reads "1h 5s". Negative times count as 0, and anything under one
// second gives an empty string.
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

// Redraws each part from the state it depends on. The offline earnings come from what LoadProfile
// last read, the switches from m_generatorType, and the generator text from its saved file.
void DebugWalletScreen::OnEnable() {
    RefreshOfflineEarnings();
    RefreshSwitches();
    RefreshEditedAmount();
    UpdateGPS();
    UpdateGeneratorText();
}

// The order of this list decides the slot number of each multiplier in the stored record. Saving
// and loading both call it, so that they count the same slots; None is left out because it stands
// for no multiplier.
std::vector<MultiplierTypes> DebugWalletScreen::RecordedTypes() {
    std::vector<MultiplierTypes> types = EnumValues<MultiplierTypes>();
    std::erase(types, MultiplierTypes::None);
    return types;
}

// Touches only storage and none of the tab's own state. Without a generator manager the amounts
// are still written and the multiplier entries are left out, which LoadProfile answers with its
// defaults.
void DebugWalletScreen::SaveOfflineEarnings(const Profile::AwayEarnings& awayEarnings) {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    const auto stored = KeyValueStorage::GrabDictionary(AWAY_KEY);
    // Clears what an earlier record left, so that old multiplier entries cannot survive beside new
    // amounts when this one has none to write.
    stored->BulkClear();
    stored->BulkSet("amountEarned", awayEarnings.earnings);
    stored->BulkSet("timeAway", awayEarnings.timeAway);
    stored->BulkSet("oldAmount", awayEarnings.beforeCurrency);
    stored->BulkSet("curAmount", awayEarnings.curCurrency);
    stored->BulkSet("earnRate", awayEarnings.offlineCurrencyPerSecond);
    stored->BulkSet("dateGiven", ZVKTime::UtcNow().ToLocalTime());
    // Taken once, so that all multipliers are read for the same moment.
    const double now = ZVKTime::UtcNowTimestamp();
    const std::vector<MultiplierTypes> types = RecordedTypes();
    // Pass 0 writes the value multipliers and pass 1 the speed multipliers; the pass number
    // becomes part of the key.
    for (int pass = 0; generators && pass < 2; ++pass) {
        const MultiplierCollection& multipliers =
            pass == 0 ? generators->ValueMultipliers() : generators->SpeedMultipliers();
        for (std::size_t k = 0; k < types.size(); ++k) {
            // The key holds pass and slot, the text holds type number and multiplier. A type
            // numbered 4 in slot 2 with a speed multiplier of 1.5 is stored as "multipliers1,2"
            // with the text "4,1.5". Since the type travels with its value, the label shown later
            // comes from the entry and not from the slot.
            stored->BulkSet(Format("multipliers{0},{1}", pass, k),
                            Format("{0},{1}", static_cast<int>(types[k]), multipliers.GetMultiplier(now, types[k])));
        }
    }
    stored->FinishBulk();
}

void DebugWalletScreen::RefreshOfflineEarnings() {
    const auto amount = [](double value) { return Format("{0} {1}", "<img=soft/>", CurrencyToString(value, 2)); };
    const OfflineEarnings& away = m_offlineEarnings;
    ShowText(m_offlineEarningsText,
             Format("Earned: {0}\nAway: {1} or {2}s\nBefore: {3}\nAfter: {4}\nRate: {5}\nGiven: {6}@{7}",
                    amount(away.AmountEarned), GetFullTimeString(away.TimeAway), away.TimeAway, amount(away.OldAmount),
                    amount(away.CurAmount), amount(away.EarnRate), Culture::Device().LongDate(away.DateGiven),
                    Culture::Device().LongTime(away.DateGiven)));
    // Until a record has been loaded the lists hold nothing worth showing, so the summary above
    // appears with its initial values and the multiplier text stays untouched.
    if (!m_loadedOfflineEarnings) {
        return;
    }
    std::string lines;
    // LoadProfile puts all value multipliers before all speed multipliers. With 6 types there are
    // 12 entries, of which 0 to 5 are values and 6 to 11 speeds.
    const std::size_t perPass = away.Multipliers.size() / 2;
    for (std::size_t at = 0; at < away.Multipliers.size(); ++at) {
        // Only exactly 0 and exactly 1 have colours of their own. The -1 that stands for a missing
        // entry falls into the last case.
        const double multiplier = away.Multipliers[at];
        // The theme's red, green and white.
        const char* colour = multiplier == 0 ? "Danger" : multiplier == 1 ? "Go" : "White";
        lines += Format("<color={3}>{0} {1}: {2}</color>\n", ToString(away.MultiplierFlags[at]),
                        at < perPass ? "Value Modifier" : "Speed Modifier", multiplier, colour);
    }
    ShowText(m_offlineEarningsMultipliers, lines);
}

// Shows the saved snapshot, not the live generators, so the text changes only after a new snapshot
// has been written.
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
    // Saving comes first, because UpdateGeneratorText reads the same file back; in the other order
    // the previous snapshot would be shown.
    InboxManagerHelpers::SaveGeneratorInfoLocally(InboxManagerHelpers::GENERATOR_INFO_FILE);
    UpdateGeneratorText();
}

void DebugWalletScreen::OnUpdate() {
    // The profile check also covers the dereference in the loop: with a profile, WalletOf gives a
    // wallet for each number from 0 to 3.
    if (m_balancesText && Profile::Instance()) {
        std::string balances;
        // The bound has to match both the icons here and the currencies in WalletOf. A larger one
        // would read past the icons and get a null wallet.
        for (int type = 0; type < 4; ++type) {
            static constexpr const char* ICONS[] = {"<img=soft/>", "<img=premium/>", "<img=prestige/>",
                                                    "<img=attack_key/>"};
            balances += Format("{0} {1}   ", ICONS[type], CurrencyToString(WalletOf(type)->Value(), 2));
        }
        ShowText(m_balancesText, balances);
    }
    // Repeated on each update because the estimate starts from the current time, so its result can
    // change while the input stays the same.
    UpdateGPS();
}

// Uses the same GetAmountEntered as the money methods, so the texts show the amount that those
// would apply, split into number and suffix and also in full.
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
    // Adding 7 and taking the remainder by 6 moves one place on: 3 goes to 4, then 5, then back to
    // 0. Places 4 and 5 have no label, so the check keeps the index inside the table and the
    // button keeps its last icon. The place chosen here does not select a wallet; the money
    // methods get theirs as an argument.
    if (m_currencyTypeButton && m_currencyType < 4) {
        m_currencyTypeButton->SetText(LABELS[m_currencyType]);
    }
    RefreshEditedAmount();
}

// The three money methods share this pattern: the wallet comes from the type argument, the amount
// from the sliders, and a type without a wallet does nothing. Adding and spending are marked with
// the Debug context for the economy tracking.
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
        // Replaces the balance with the entered amount, whatever it was before, and unlike adding
        // and spending passes no tracking context.
        wallet->Set(GetAmountEntered());
    }
}

void DebugWalletScreen::AddTime(int seconds) {
    if (const auto updatables = UpdatableManager::Instance()) {
        updatables->AddTime(seconds);
    }
}

void DebugWalletScreen::ChangeGPSSeconds(int seconds) {
    // Goes through the input field, which is the only place the number of seconds is kept.
    // UpdateGPS reads it back from there, and SaveProfile stores it from there too.
    SetInputText(m_gpsInput, std::to_string(seconds));
    UpdateGPS();
}

void DebugWalletScreen::UpdateGPS() {
    const auto generators = ManagerCollection::Get<CurrencyGeneratorManager>();
    // An input that gives no number counts as 0 seconds.
    const double seconds = InputNumber(m_gpsInput).value_or(0);
    if (!generators || !m_perSecondCurrencyText) {
        return;
    }
    // The switch bits are passed as one combined MultiplierTypes value, so the bits used by the
    // switches must be those of the enum.
    const double gold = generators->CalculateOutputOverTime(seconds, ZVKTime::UtcNowTimestamp(),
                                                            static_cast<MultiplierTypes>(m_generatorType));
    ShowText(m_perSecondCurrencyText,
             Format("{0}{1} after {2}", "<img=soft/>", CurrencyToString(gold, 2), GetFullTimeString(seconds)));
}

// Sets or clears one bit and leaves the others alone. From 5, switching on bit 8 gives 13, and
// switching off bit 4 gives 1. The estimate is redrawn at once because it depends on these bits.
void DebugWalletScreen::ToggleButton(const engine::Ref<ZVKButton>& button, int bit) {
    if (FlipSwitch(button)) {
        m_generatorType |= bit;
    } else {
        m_generatorType &= ~bit;
    }
    UpdateGPS();
}

// The reverse of ToggleButton: the buttons are set from the bits. A value of 20 is 16 and 4, so
// the offline and wheel switches are on and the rest off. The number is stored as it is by
// SaveProfile, so giving a button another bit changes the meaning of settings already saved.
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
    // Stored as a whole number, so an input of 90.5 comes back as 90.
    stored->BulkSet("EarningsCalculator", static_cast<std::int32_t>(InputNumber(m_gpsInput).value_or(0)));
    stored->FinishBulk();
}

// Reads two independent entries. A missing input entry leaves the sliders, the seconds and the
// bits as they are, and a missing offline record ends the method early without touching
// m_offlineEarnings.
void DebugWalletScreen::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(STORE_KEY);
    if (stored) {
        if (m_exponentSlider) {
            // Crossed in the same way as in SaveProfile; uncrossing the names in just one of the
            // two methods would swap the sliders at the next load.
            m_exponentSlider->SetValue(Vorlan::SafeGet<float>(stored, "Value", 0));
        }
        if (m_amountSlider) {
            m_amountSlider->SetValue(Vorlan::SafeGet<float>(stored, "Exponent", 0));
        }
        SetInputText(m_gpsInput, std::to_string(Vorlan::SafeGet<std::int32_t>(stored, "EarningsCalculator", 0)));
        m_generatorType = Vorlan::SafeGet<std::int32_t>(stored, "GeneratorMultipliers", 0);
    }
    // Comes after the bits have been read, so that the buttons match them; when nothing was stored
    // it shows the bits already held.
    RefreshSwitches();
    const auto away = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(AWAY_KEY);
    if (!away) {
        return;
    }
    m_offlineEarnings.AmountEarned = Vorlan::SafeGet<double>(away, "amountEarned", 0);
    m_offlineEarnings.TimeAway = Vorlan::SafeGet<double>(away, "timeAway", 0);
    m_offlineEarnings.OldAmount = Vorlan::SafeGet<double>(away, "oldAmount", 0);
    m_offlineEarnings.CurAmount = Vorlan::SafeGet<double>(away, "curAmount", 0);
    m_offlineEarnings.EarnRate = Vorlan::SafeGet<double>(away, "earnRate", 0);
    m_offlineEarnings.DateGiven = Vorlan::SafeGet<DateTime>(away, "dateGiven", DateTime());
    const std::size_t types = RecordedTypes().size();
    // Both lists get two slots for each type, one for the value pass and one for the speed pass,
    // so that a flag and its multiplier share an index.
    m_offlineEarnings.MultiplierFlags.assign(2 * types, MultiplierTypes::None);
    m_offlineEarnings.Multipliers.assign(2 * types, 0);
    for (std::size_t pass = 0; pass < 2; ++pass) {
        for (std::size_t k = 0; k < types; ++k) {
            // A slot that was never written reads as "-1,-1" and so passes through the same
            // parsing as a real entry.
            const std::string entry =
                Vorlan::SafeGet<std::string>(away, Format("multipliers{0},{1}", pass, k), std::string("-1,-1"));
            // Without a comma the position is npos: the whole text is then parsed as the type, and
            // the multiplier becomes -1. Either part that is not a number becomes -1 as well.
            const std::size_t comma = entry.find(',');
            // With 6 types, pass 1 and slot 2 land at index 8, in the second half that
            // RefreshOfflineEarnings labels as speed.
            const std::size_t at = pass * types + k;
            m_offlineEarnings.MultiplierFlags[at] =
                static_cast<MultiplierTypes>(ParseInt(entry.substr(0, comma)).value_or(-1));
            m_offlineEarnings.Multipliers[at] =
                comma == std::string::npos ? -1 : ParseDouble(entry.substr(comma + 1)).value_or(-1);
        }
    }
    // Set last, once both lists are complete, because it is what allows RefreshOfflineEarnings to
    // go through them.
    m_loadedOfflineEarnings = true;
}

} // namespace vusk::game
