/*
 * Shows the two renewal popups, one for the monthly card and one for the investment subscription,
 * and leads from their button to the store. The shared base fills the texts and sends the reports,
 * while each popup supplies its wording, its count of days and its way into the store. A popup
 * opened through ShowRoutine is loaded, populated with the days given and awaited until it closes.
 * Zero days selects the expired wording throughout.
 */
#include "game/offers/MonthlyCardUpsellPopup.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/store/PurchaseManager.h"
#include "game/store/StorePopup.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <algorithm>
#include <cmath>

namespace vusk::game {

using Vorlan::Localisation;

namespace {

constexpr std::string_view SUBCATEGORY_SHOWN = "Buy Pressed";
constexpr std::string_view SUBCATEGORY_STORE = "Purchase Complete";

void SetText(const engine::Ref<Vorlan::SmartText>& text, const std::string& value) {
    if (text) {
        text->SetText(value);
    }
}

// The parameters are taken by value because the routine goes on after its caller has returned. It
// ends quietly when there is no scene manager or when the loaded popup isn't a T.
template <class T>
engine::Routine Show(int days, PopupType popupType) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(popupType, loaded);
    T* popup = dynamic_cast<T*>(loaded.Get());
    if (!popup) {
        co_return;
    }
    // Replaces the texts that OnPopupLoaded chose from the days held with those for the days
    // passed in.
    popup->Populate(days);
    co_await popup->WaitForClose();
}

} // namespace

// Registers the four texts and the button's action under the names given here, for both popups.
// The template's body lives in this source file, so a new popup type has to call it from here.
template <class T>
void RenewalUpsellPopup::DescribeFields(engine::Type<T>& type) {
    type.template Base<Popup>()
        .Field("headerText", &T::m_headerText)
        .Field("expireText", &T::m_expireText)
        .Field("renewUpText", &T::m_renewUpText)
        .Field("renewPressedText", &T::m_renewPressedText)
        .Action("GoToStore", &T::GoToStore);
}

void RenewalUpsellPopup::OnPopupLoaded() {
    ShowTexts(DaysHeld());
}

void RenewalUpsellPopup::ShowTexts(int days) {
    m_remainingDays = days;
    const Texts texts = TextsFor(days);
    // Kept in a member because Populate and GoToStore report under this name; ShowTexts must
    // therefore run before either of them.
    m_impressionName = texts.impressionName;
    m_category = CTAAnalyticGenerator::CTACategory::MonthlyCard;
    SetText(m_headerText, Localisation::Translate(texts.header));
    // Only the wording for days left takes the number as a parameter.
    SetText(m_expireText,
            days != 0 ? Localisation::TranslateWithParameter(texts.text, {days}) : Localisation::Translate(texts.text));
    SetText(m_renewUpText, Localisation::Translate(texts.button));
    SetText(m_renewPressedText, Localisation::Translate(texts.button));
}

void RenewalUpsellPopup::Populate(int days) {
    ShowTexts(days);
    // Reported here and not in ShowTexts, which also runs on loading; otherwise one opening could
    // count as two impressions.
    if (Reports()) {
        CTAAnalyticGenerator::GenerateCTAAnalyticEvent(m_impressionName, CTAAnalyticGenerator::CountType::Impression,
                                                       m_category, SUBCATEGORY_SHOWN);
    }
}

void RenewalUpsellPopup::GoToStore() {
    if (Reports()) {
        // Uses the same name, category and subcategory as the impression, so the two differ only
        // in count type.
        CTAAnalyticGenerator::GenerateCTAAnalyticEvent(m_impressionName, CTAAnalyticGenerator::CountType::Conversion,
                                                       m_category, SUBCATEGORY_SHOWN);
    }
    OpenStore();
}

void MonthlyCardUpsellPopup::Describe(engine::Type<MonthlyCardUpsellPopup>& type) {
    DescribeFields(type);
}

void MonthlyCardUpsellPopup::ShowRoutine(engine::Component& runner, int daysRemaining) {
    runner.StartRoutine(Show<MonthlyCardUpsellPopup>(daysRemaining, PopupType::MonthlyCardUpsell));
}

RenewalUpsellPopup::Texts MonthlyCardUpsellPopup::TextsFor(int days) const {
    if (days != 0) {
        return {"SUBSCRIPTION_TAVORIN_7_DAYS_UPSELL_TITLE", "MONTHLY_CARD_7_DAYS_UPSELL_DESCRIPTION",
                "MONTHLY_CARD_RENEW", "Upsell_7_day"};
    }
    return {"MONTHLY_CARD_EXPIRED", "MONTHLY_CARD_TOP_UP", "GO_TO_VAULT", "Expired"};
}

int MonthlyCardUpsellPopup::DaysHeld() const {
    return MonthlyGemCardManager::DailyRewardsRemaining();
}

void MonthlyCardUpsellPopup::OpenStore() {
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::MonthlyCard);
    CloseNow();
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // Started on the scene manager, since the popup itself has just been closed.
        scenes->StartRoutine(StorePopup::ShowRoutine(m_impressionName, m_category, std::string(SUBCATEGORY_STORE)));
    }
}

void MonthlySubUpsellPopup::Describe(engine::Type<MonthlySubUpsellPopup>& type) {
    DescribeFields(type);
}

void MonthlySubUpsellPopup::ShowRoutine(engine::Component& runner, int daysRemaining) {
    runner.StartRoutine(Show<MonthlySubUpsellPopup>(daysRemaining, PopupType::MonthlySubUpsell));
}

RenewalUpsellPopup::Texts MonthlySubUpsellPopup::TextsFor(int days) const {
    if (days != 0) {
        return {"SUBSCRIPTION_TAVORIN_7_DAYS_UPSELL_TITLE", "SUBSCRIPTION_TAVORIN_7_DAYS_UPSELL_DESCRIPTION",
                "MONTHLY_CARD_RENEW", ""};
    }
    return {"MONTHLY_CARD_EXPIRED", "SUBSCRIPTION_TAVORIN_EXPIRED_UPSELL_TITLE", "GO_TO_VAULT", ""};
}

int MonthlySubUpsellPopup::DaysHeld() const {
    const auto subscriptions = ManagerCollection::Get<SubscriptionManager>();
    const std::shared_ptr<Subscription> subscription =
        subscriptions ? subscriptions->GetSubscription(InvestorManager::SubscriptionID) : nullptr;
    // An inactive subscription gives 0, which selects the expired texts.
    if (!subscription || !subscription->IsActive()) {
        return 0;
    }
    // A day begun counts as a day left, so that the last hours do not read as run out.
    const double seconds = (subscription->ExpiryTime() - ZVKTime::GetCurrentServerTime()).TotalSeconds();
    // 90000 seconds are about 1.04 days and read as 2, while 3600 seconds read as 1. The floor of
    // 1 covers a subscription still marked active whose expiry time the server's clock has already
    // passed: -100 seconds would round up to 0 and show it as expired.
    return std::max(1, static_cast<int>(std::ceil(seconds / 86400)));
}

void MonthlySubUpsellPopup::OpenStore() {
    PurchaseManager::SetQueueScoreState(PurchaseManager::StorePosition::Investment);
    CloseNow();
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // Unlike the monthly card's popup, this one opens the store under the general purchase
        // category.
        scenes->StartRoutine(StorePopup::ShowRoutine("", CTAAnalyticGenerator::CTACategory::IAP, ""));
    }
}

} // namespace vusk::game
