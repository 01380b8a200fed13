/*
 * Sells gold or raid keys for gems in two steps, a store cell and a confirmation popup. The cell
 * looks up its row on start, works out the amount once, and on a press hands that amount, the gem
 * cost and a callback to one of the two popups. ShowConversion loads the popup, lets the caller
 * fill it and waits until it closes. ConvertPressed then calls the popup's Convert, which goes
 * through Exchange to change both wallets and save them, and runs the cell's callback on success.
 * What Exchange moves are the figures kept by Fill, not a fresh calculation.
 */
#include "game/store/GemConversions.h"

#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/content/Type.h"
#include "game/analytics/EconomyTracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/bars/BasicTopBar.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>

namespace vusk::game {
namespace {

// The key and gold prefixes end in a space of their own, while the gem prefix does not: its users
// add the space themselves, by concatenation or through "{0} {1}". A space added to GEM_PREFIX
// would therefore show up twice.
constexpr std::string_view KEY_PREFIX = "<img=attack_key/> ";
constexpr std::string_view GOLD_PREFIX = "<img=soft/> ";
constexpr std::string_view GEM_PREFIX = "<img=premium/>";

void PlayUISound(SFXAudioKey key) {
    if (const auto sounds = ManagerCollection::Get<SoundManager>()) {
        sounds->PlaySoundType(key);
    }
}

// Null when there is no profile, so each caller tests the result. The pointer refers to the
// profile's own wallet and must not be deleted.
Wallet* WalletOf(Currency currency) {
    const auto profile = Profile::Instance();
    return profile ? &profile->GetWallet(currency) : nullptr;
}

// Loads a popup of the given type, runs fill on it and stays suspended until it closes. It ends
// quietly, without calling fill, when there is no scene manager or the loaded popup is not a T.
// The function is taken by value so that the coroutine frame owns it: fill is only called after
// the load, when the caller's own variables may be gone.
template <class T>
engine::Routine ShowConversion(PopupType type, std::function<void(T&)> fill) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(type, loaded);
    // Covers two failures at once: the cast of a null pointer is null, and so is the cast of a
    // popup of another class.
    T* popup = dynamic_cast<T*>(loaded.Get());
    if (!popup) {
        co_return;
    }
    fill(*popup);
    co_await popup->WaitForClose();
}

} // namespace

void GemToGoldDefinition::Describe(engine::Type<GemToGoldDefinition>& type) {
    type.Field("id", &GemToGoldDefinition::m_gemToGoldConversionId)
        .Field("gemCost", &GemToGoldDefinition::m_conversionGemCost)
        .Field("goldOutputMinutes", &GemToGoldDefinition::m_conversionGoldOutputMinutes);
}

// The cell.

void GemConversionItemPopulator::Describe(engine::Type<GemConversionItemPopulator>& type) {
    type.Field("conversionType", &GemConversionItemPopulator::m_conversionType)
        .Field("itemId", &GemConversionItemPopulator::m_itemId)
        .Field("purchaseButton", &GemConversionItemPopulator::m_purchaseButton)
        .Field("rewardCurrencyText", &GemConversionItemPopulator::m_rewardCurrencyText)
        .Field("iconSprite", &GemConversionItemPopulator::m_iconSprite)
        .Field("displayIcon", &GemConversionItemPopulator::m_displayIcon)
        .Field("animator", &GemConversionItemPopulator::m_animator)
        .Action("Purchase", &GemConversionItemPopulator::Purchase);
}

// The floor applies to the rate per minute, before the minutes are multiplied in. With 5 gold a
// second, 30 minutes give 300 * 30 = 9000; with 0.01 a second the rate of 0.6 is raised to 1, so
// 30 minutes give 30. A player who produces nothing yet still gets one gold for each minute.
double GemConversionItemPopulator::GoldForMinutes(double goldPerSecond, double minutes) {
    return std::max(1.0, 60 * goldPerSecond) * minutes;
}

// Fixes the amount for the life of the cell: production that rises later does not change what is
// shown or what Purchase offers, so the two agree. Without a definition the node is switched off,
// and the null pointer also makes Purchase return at once.
void GemConversionItemPopulator::OnStart() {
    const auto purchases = ManagerCollection::Get<PurchaseManager>();
    const GemToGoldDatabase* database = purchases ? purchases->GemToGoldDatabase() : nullptr;
    m_gemToGoldDefinition = database ? database->GetDefinitionByStringId(m_itemId, false) : nullptr;
    if (!m_gemToGoldDefinition) {
        Vorlan::ZVKLog::Warning("Could not find gemToGoldDefinition: " + m_itemId);
        GetNode().SetActive(false);
        return;
    }
    std::string_view prefix;
    // Keys come whole, and read as a count; gold is shown to two places, as in the wallet.
    int decimals = 2;
    if (m_conversionType == ConversionType::GemToKey) {
        m_currencyEarned = m_gemToGoldDefinition->Keys();
        prefix = KEY_PREFIX;
        decimals = 0;
    } else {
        // Without a generator manager the rate is 0, which GoldForMinutes lifts to its minimum, so
        // the cell still shows an amount above zero for any positive number of minutes.
        const auto rooms = ManagerCollection::Get<CurrencyGeneratorManager>();
        const double perSecond =
            rooms ? rooms->CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::OnlineSpellOrTrophy) : 0;
        m_currencyEarned = GoldForMinutes(perSecond, m_gemToGoldDefinition->GoldOutputMinutes());
        prefix = GOLD_PREFIX;
    }
    UIExtensions::SetText(m_rewardCurrencyText.Get(),
                          std::string(prefix) + NumberFormatter::CurrencyToString(m_currencyEarned, decimals, true));
    if (m_purchaseButton) {
        m_purchaseButton->SetText(std::string(GEM_PREFIX) + " " +
                                  NumberFormatter::CurrencyToString(m_gemToGoldDefinition->PremiumCost(), 0, true));
    }
    if (m_displayIcon && m_iconSprite) {
        m_displayIcon->SetSprite(m_iconSprite);
    }
}

void GemConversionItemPopulator::Purchase() {
    if (!m_gemToGoldDefinition) {
        return;
    }
    // Captures a copy of the animator reference and not the cell, because the popup keeps this
    // callback and runs it later, after a successful exchange. The parameter is looked up first,
    // so an animator without "Purchased" is left alone.
    auto purchased = [animator = m_animator] {
        if (animator && animator->HasParameter("Purchased")) {
            animator->SetTrigger("Purchased");
        }
    };
    const double gems = m_gemToGoldDefinition->PremiumCost();
    if (m_conversionType == ConversionType::GemToKey) {
        ConvertGemsToKeysPopup::ShowPopup(*this, m_iconSprite, m_gemToGoldDefinition->ID(), gems, m_currencyEarned,
                                          purchased);
    } else {
        ConvertGemsToGoldPopup::ShowPopup(*this, m_iconSprite, gems, m_currencyEarned, purchased);
    }
}

// The confirmations.

void GemConversionPopup::OnPopupLoaded() {
    PlayUISound(SFXAudioKey::UI_Generic_PopupOpen);
}

void GemConversionPopup::Close() {
    PlayUISound(SFXAudioKey::UI_Generic_PopupOpen);
    Popup::Close();
}

// Keeps the price, amount and callback that ConvertPressed and Convert use later, then fills the
// widgets both popups share. The texts for the amount are left to each Populate, since gold and
// keys are formatted differently.
void GemConversionPopup::Fill(const engine::Asset<engine::Sprite>& icon, double gems, double amount,
                              std::function<void()> purchased) {
    m_premium = gems;
    m_amount = amount;
    m_purchasedCallback = std::move(purchased);
    if (m_icon && icon) {
        m_icon->SetSprite(icon);
    }
    for (const auto& text : m_premiumTexts) {
        UIExtensions::SetText(text.Get(), "{0} {1}",
                              {std::string(GEM_PREFIX), NumberFormatter::CurrencyToString(gems, 0, true)});
    }
    const Wallet* premium = WalletOf(Currency::PremiumCurrency);
    // Only the affordable case sets a state; otherwise the button stays as it was. This is a
    // matter of display, as the wallet is tested again by Spend when the button is pressed.
    if (m_button && premium && premium->CanAfford(gems)) {
        m_button->SetState(ButtonStates::CTA);
    }
    if (m_topbar) {
        m_topbar->Initialize(*this);
    }
}

// The callback runs only after a successful exchange. When Convert fails, the shortfall popup is
// requested instead, and in both cases this popup closes.
void GemConversionPopup::ConvertPressed() {
    if (Convert()) {
        if (m_purchasedCallback) {
            m_purchasedCallback();
        }
        PlayUISound(SFXAudioKey::UI_Button_RoomPurchase50X);
    } else if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->ShowPopup(PopupType::NotEnoughGems);
    }
    CloseNow();
}

namespace {

/// Spends the gems and pays the amount in, both saved at once; false, with nothing changed, when the gems are short.
bool Exchange(double gems, Currency target, double amount, EconomyTracking::Context context) {
    Wallet* premium = WalletOf(Currency::PremiumCurrency);
    Wallet* wallet = WalletOf(target);
    // The order matters: both wallets are checked before Spend runs, so a missing target wallet
    // cannot cost the player gems. Once Spend has succeeded, nothing stands between it and the
    // Add.
    if (!premium || !wallet || !premium->Spend(gems, context)) {
        return false;
    }
    wallet->Add(amount, context);
    if (const auto profile = Profile::Instance()) {
        // Both wallets are queued before the queue is processed, so the gems spent and the amount
        // gained go into the same save. Processing after the first one would leave a moment in
        // which only the loss is stored.
        profile->QueueSave(premium);
        profile->QueueSave(wallet);
        profile->ProcessSaveQueueNow(true, false);
    }
    return true;
}

} // namespace

void ConvertGemsToGoldPopup::Describe(engine::Type<ConvertGemsToGoldPopup>& type) {
    // The shared fields are declared in GemConversionPopup but bound by each popup for itself,
    // because m_amountText goes by "softText" here and "keysText" in the other. They are named
    // through the derived class, as C++ requires for pointers to protected members.
    type.Base<Popup>()
        .Field("premiumTexts", &ConvertGemsToGoldPopup::m_premiumTexts)
        .Field("softText", &ConvertGemsToGoldPopup::m_amountText)
        .Field("button", &ConvertGemsToGoldPopup::m_button)
        .Field("topbar", &ConvertGemsToGoldPopup::m_topbar)
        .Field("icon", &ConvertGemsToGoldPopup::m_icon)
        .Action("ConvertPressed", &ConvertGemsToGoldPopup::ConvertPressed);
}

void ConvertGemsToGoldPopup::ShowPopup(engine::Component& runner, const engine::Asset<engine::Sprite>& icon,
                                       double gems, double gold, std::function<void()> purchasedCallback) {
    // The lambda is a coroutine without captures, and its values come in as parameters. Parameters
    // are copied into the coroutine frame, whereas captures would live in the temporary lambda,
    // which is gone after this statement while the routine is still suspended.
    runner.StartRoutine([](engine::Asset<engine::Sprite> icon, double gems, double gold,
                           std::function<void()> purchased) -> engine::Routine {
        const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
        // Capturing by reference works here because the variables belong to the enclosing frame,
        // which stays alive while it awaits ShowConversion.
        co_await ShowConversion<ConvertGemsToGoldPopup>(PopupType::GemsToGold, [&](ConvertGemsToGoldPopup& popup) {
            popup.m_purchasedCallback = purchased;
            popup.Populate(icon, gems, gold);
            if (scenes) {
                scenes->SetUIState(PopupType::GemsToGold);
            }
        });
        // Reached after the popup closes, and also when it could not be loaded. The manager is
        // fetched again instead of being carried over the wait, and the UI state goes back to
        // whichever popup is current by then.
        if (const auto after = ManagerCollection::Get<SceneTransitionManager>()) {
            after->SetUIState(after->CurrentPopupType());
        }
    }(icon, gems, gold, std::move(purchasedCallback)));
}

void ConvertGemsToGoldPopup::Populate(const engine::Asset<engine::Sprite>& icon, double gems, double gold) {
    // Fill takes the callback by value, so passing the member makes a copy first, and that copy is
    // then moved back into the member.
    Fill(icon, gems, gold, m_purchasedCallback);
    UIExtensions::SetText(m_amountText.Get(), NumberFormatter::CurrencyToString(gold, 2, true));
}

bool ConvertGemsToGoldPopup::Convert() {
    return Exchange(m_premium, Currency::SoftCurrency, m_amount, EconomyTracking::Context::Gold_to_Gem_Conversion);
}

void ConvertGemsToKeysPopup::Describe(engine::Type<ConvertGemsToKeysPopup>& type) {
    type.Base<Popup>()
        .Field("premiumTexts", &ConvertGemsToKeysPopup::m_premiumTexts)
        .Field("keysText", &ConvertGemsToKeysPopup::m_amountText)
        .Field("button", &ConvertGemsToKeysPopup::m_button)
        .Field("topbar", &ConvertGemsToKeysPopup::m_topbar)
        .Field("icon", &ConvertGemsToKeysPopup::m_icon)
        .Field("myKeysText", &ConvertGemsToKeysPopup::m_myKeysText)
        .Action("ConvertPressed", &ConvertGemsToKeysPopup::ConvertPressed);
}

void ConvertGemsToKeysPopup::ShowPopup(engine::Component& runner, const engine::Asset<engine::Sprite>& icon,
                                       std::string purchaseId, double gems, double keys,
                                       std::function<void()> purchasedCallback) {
    // No UI state is changed for keys, so the shared routine is started directly. The lambda owns
    // copies of everything it uses, the icon included, because it runs after this function has
    // returned.
    runner.StartRoutine(ShowConversion<ConvertGemsToKeysPopup>(
        PopupType::GemsToKeys, [icon, purchaseId = std::move(purchaseId), gems, keys,
                                purchased = std::move(purchasedCallback)](ConvertGemsToKeysPopup& popup) {
            popup.m_purchasedCallback = purchased;
            popup.m_purchaseId = purchaseId;
            popup.Populate(icon, gems, keys);
        }));
}

void ConvertGemsToKeysPopup::Populate(const engine::Asset<engine::Sprite>& icon, double gems, double keys) {
    Fill(icon, gems, keys, m_purchasedCallback);
    UIExtensions::SetText(m_amountText.Get(), NumberFormatter::CurrencyToString(keys, 0, true));
    // The keys held are read once, when the popup is filled; without a profile the text shows 0.
    const Wallet* held = WalletOf(Currency::RaidKeyCurrency);
    UIExtensions::SetText(
        m_myKeysText.Get(), "{0} {1}",
        {std::string("<img=attack_key/>"), NumberFormatter::CurrencyToString(held ? held->Value() : 0, 0, true)});
}

bool ConvertGemsToKeysPopup::Convert() {
    // Stored before Exchange, so that the id is already in place when the wallets' Spend and Add
    // are called.
    EconomyTracking::LastIAPId() = m_purchaseId;
    return Exchange(m_premium, Currency::RaidKeyCurrency, m_amount, EconomyTracking::Context::Gem_to_Keys_Conversion);
}

} // namespace vusk::game
