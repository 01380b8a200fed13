/*
 * Fills two kinds of store item, a monthly card and a subscription, from the store product each
 * one is given, and passes their button taps on to the purchase, inbox and link code. Populate
 * comes first for both: it keeps the product that the later calls work from and chooses between
 * the buyer's and the holder's layout. For a card that is held and has a daily chest it also
 * starts a countdown, which OnUpdate drives and RefreshTime writes; when the time runs out,
 * RefreshTime calls Populate again to read the card's new state. The subscription has no such
 * loop, so its price and button show what was true when they were last filled. Both share the
 * purchase helper and the subtitle for subscribers and holders.
 */
#include "game/offers/views/SubscriptionItems.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/analytics/FunnelData.h"
#include "game/analytics/Tracking.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/inbox/InboxManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/pvp/views/PlayerNames.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/RewardDefinition.h"
#include "game/rewards/chests/RewardManager.h"
#include "game/social/Links.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/widgets/UIExtensions.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreProduct.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

using Vorlan::Localisation;

namespace {

// The first delay also paces the reload at zero: RefreshTime calls Populate, which sets this delay
// again, so a payout time that still lies in the past reloads the card about twice a second and
// not on every frame.
constexpr double REFRESH_FIRST_SECONDS = 0.5;
constexpr double REFRESH_EVERY_SECONDS = 0.1;

void Show(const engine::Ref<engine::Node>& node, bool visible) {
    UIExtensions::SetVisible(node.Get(), visible);
}

void SetText(const engine::Ref<Vorlan::SmartText>& text, std::string_view value) {
    UIExtensions::SetText(text.Get(), value);
}

// A product without a "key" property gives the title the key "NOT AVAILABLE", so the title never
// keeps the text of an earlier product.
void SetTitle(const engine::Ref<Vorlan::LocaliseText>& title, const Vorlan::StoreProduct& product) {
    if (title) {
        title->SetKey(product.Property("key").value_or("NOT AVAILABLE"));
    }
}

// A missing manager counts as offline, which keeps the subscribe button disabled.
bool IsOnline() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online && online->IsTessixConnected();
}

// Without the restrictions manager nothing may be bought: the answer falls to the strict side.
bool IsAllowed() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    return restrictions && restrictions->Restrictions().enableIAP;
}

// Does nothing without a manager or a product, so the callers need no checks of their own. The
// tracking event records the press: it is sent as soon as PurchaseProduct returns, whatever comes
// of the purchase.
void Buy(const std::shared_ptr<Vorlan::StoreProduct>& product) {
    const auto purchases = ManagerCollection::Get<PurchaseManager>();
    if (!purchases || !product) {
        return;
    }
    PurchaseManager::PurchaseAnalyticsData analytics;
    analytics.Category = CTAAnalyticGenerator::CTACategory::IVI;
    purchases->PurchaseProduct(product, analytics, false);
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Monetization, Tracking::Button::PressesButton);
}

} // namespace

// The card.

void MonthlyCardPopulator::Describe(engine::Type<MonthlyCardPopulator>& type) {
    // The price fields are bound through m_costText to the members of its StoreItemText, so
    // PopulateText can fill them although they are listed as fields of the card itself.
    type.Field("expectedProductIdentifier", &MonthlyCardPopulator::m_expectedProductIdentifier)
        .Field("titleText", &MonthlyCardPopulator::m_titleText)
        .Field("subtitleText", &MonthlyCardPopulator::m_subtitleText)
        .Field("leftSide", &MonthlyCardPopulator::m_leftSide)
        .Field("nowText", &MonthlyCardPopulator::m_nowText)
        .Field("totalText", &MonthlyCardPopulator::m_totalText)
        .Field("oldCostText", &MonthlyCardPopulator::m_costText, &StoreItemText::m_oldCostText)
        .Field("costText", &MonthlyCardPopulator::m_costText, &StoreItemText::m_costText)
        .Field("purchaseButton", &MonthlyCardPopulator::m_costText, &StoreItemText::m_purchaseButton)
        .Field("loadingSpinner", &MonthlyCardPopulator::m_costText, &StoreItemText::m_loadingSpinner)
        .Field("extendText", &MonthlyCardPopulator::m_extendText)
        .Field("buyButton", &MonthlyCardPopulator::m_buyButton)
        .Field("onlyBadge", &MonthlyCardPopulator::m_onlyBadge)
        .Field("normalArea", &MonthlyCardPopulator::m_normalArea)
        .Field("remainingArea", &MonthlyCardPopulator::m_remainingArea)
        .Field("daysRemaining", &MonthlyCardPopulator::m_daysRemaining)
        .Field("nextPayoutString", &MonthlyCardPopulator::m_nextPayoutString)
        .Field("nextPayoutTime", &MonthlyCardPopulator::m_nextPayoutTime)
        .Field("collectButton", &MonthlyCardPopulator::m_collectButton)
        .Action("Purchase", &MonthlyCardPopulator::Purchase)
        .Action("Collect", &MonthlyCardPopulator::Collect);
}

// Looks for the first customer support message whose data carries the card reward flag. The
// message is not matched to a product, so the answer is the same for every card in the store.
bool MonthlyCardPopulator::CardMessagesExist() {
    const auto inbox = ManagerCollection::Get<InboxManager>();
    if (!inbox) {
        return false;
    }
    for (const InboxMessageRef& message : inbox->AllMessages()) {
        if (!message || message->MessageType() != InboxMessageType::CustomerSupport || !message->Data()) {
            continue;
        }
        const JsonValue* flag = message->Data()->Find(InboxFields::MonthlyCardReward);
        const std::optional<std::string> text = flag ? flag->AsString() : std::nullopt;
        // The match is exact: "yes" or "true" does not count. A missing flag, or one that gives no
        // string, leaves the optional empty, which equals neither text.
        if (text == "Yes" || text == "1") {
            return true;
        }
    }
    return false;
}

// May run again at any time on the same item, and does so from RefreshTime, so each run sets the
// layout for both outcomes. A null product leaves what is on show untouched.
void MonthlyCardPopulator::Populate(std::shared_ptr<Vorlan::StoreProduct> product) {
    m_product = std::move(product);
    m_manager = ManagerCollection::Get<MonthlyCardManager>();
    if (!m_product) {
        return;
    }
    SetTitle(m_titleText, *m_product);
    const std::optional<std::string> subId = m_product->Property("sub_id");
    if (!subId) {
        Vorlan::ZVKLog::Error("No sub_id defined for " + m_product->Identifier + "!");
        GetNode().SetActive(false);
        return;
    }
    // The daily amount is found in steps: sub_id to database row, row to daily chest, chest to
    // reward. Each step gives null when the one before it did, and a missing reward only leaves
    // the total text unchanged.
    const auto subscriptions = ManagerCollection::Get<SubscriptionManager>();
    const SubscriptionDatabase* database = subscriptions ? subscriptions->Database() : nullptr;
    const auto row = database ? database->GetDefinitionByStringId(*subId, false) : nullptr;
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto rewards = ManagerCollection::Get<RewardManager>();
    const auto dailyChest = row && chests ? chests->GetChestDefinition(row->DailyChestId()) : nullptr;
    const auto dailyReward = dailyChest && rewards ? rewards->FindReward(dailyChest->RewardID()) : nullptr;
    // What is paid at once comes from the product's own chest, not from the daily chest looked up
    // above.
    if (const auto chest = PurchaseManager::LoadChestFromProduct(*m_product); chest && chest->Definition() && rewards) {
        if (const auto reward = rewards->FindReward(chest->Definition()->RewardID())) {
            SetText(m_nowText, NumberFormatter::CurrencyToString(reward->PremiumCurrencyMax(), 0, true));
        }
    }
    // The total covers the daily chests alone: a daily maximum of 50 shows 50 × 30 = 1500, without
    // the amount paid at once.
    if (dailyReward) {
        SetText(m_totalText,
                NumberFormatter::CurrencyToString(double(dailyReward->PremiumCurrencyMax()) * DAYS, 0, true));
    }
    m_costText.PopulateText(m_product.get(), nullptr);

    const auto card = m_manager ? m_manager->GetMonthlyCard(m_product->Identifier) : nullptr;
    m_haveCard = card != nullptr;
    // Stops any countdown from an earlier run. It starts again below only when there is both a
    // card and a daily chest.
    m_refreshIn = -1;
    const bool messagesWait = CardMessagesExist();
    // Waiting messages alone are enough for the holder's layout, so that chests can still be
    // collected when no card is found. The days then read 0 and no countdown is shown.
    if (card || messagesWait) {
        SubscriptionPopulator::SetSubtitleText(m_subtitleText.Get());
        Show(m_normalArea, false);
        Show(m_remainingArea, true);
        Show(m_extendText, true);
        if (m_daysRemaining) {
            UIExtensions::SetVisible(m_daysRemaining.Get(), true);
        }
        if (card) {
            SetText(m_daysRemaining, std::to_string(card->DailyRewardsRemaining()));
            Show(m_nextPayoutString, dailyChest != nullptr);
            UIExtensions::SetVisible(m_nextPayoutTime.Get(), dailyChest != nullptr);
            if (dailyChest) {
                m_nextPayout = card->NextRewardTime();
                // Forces the first refresh to write the label: the time left is never below 0, so
                // its whole seconds always differ from -1.
                m_displayedSecondsRemaining = -1;
                m_refreshIn = REFRESH_FIRST_SECONDS;
            }
        } else {
            SetText(m_daysRemaining, "0");
            Show(m_nextPayoutString, false);
            UIExtensions::SetVisible(m_nextPayoutTime.Get(), false);
        }
    } else {
        SetText(m_subtitleText, Localisation::Translate("SUBSCRIPTION_SUBTITLE"));
        Show(m_normalArea, true);
        Show(m_remainingArea, false);
        Show(m_extendText, false);
        UIExtensions::SetVisible(m_daysRemaining.Get(), false);
        UIExtensions::SetVisible(m_nextPayoutTime.Get(), false);
    }
    // Depends on the messages only: a holder with nothing waiting sees the button disabled.
    if (m_collectButton) {
        m_collectButton->SetState(messagesWait ? ButtonStates::Normal : ButtonStates::Disabled);
    }
    // The badge copies the button's state at this moment and does not follow later changes until
    // the next Populate.
    Show(m_onlyBadge, m_buyButton && m_buyButton->CurrentState() == ButtonStates::Normal);
}

// A negative m_refreshIn means that no countdown runs. Unscaled time keeps it going at the same
// pace when the game is slowed or paused.
void MonthlyCardPopulator::OnUpdate() {
    if (m_refreshIn < 0 || !m_haveCard) {
        return;
    }
    m_refreshIn -= engine::Time::UnscaledDelta();
    if (m_refreshIn <= 0) {
        // Set before the refresh, because RefreshTime may call Populate, which sets its own delay
        // or -1. In the other order this line would overwrite that and restart a countdown that
        // Populate had just stopped.
        m_refreshIn = REFRESH_EVERY_SECONDS;
        RefreshTime();
    }
}

void MonthlyCardPopulator::RefreshTime() {
    using Vorlan::Tessix::Services::TimeService;
    const TimeService& clock = TimeService::Current();
    // The server's time is used only while it is reported reliable, else the device's clock, so
    // the time left can jump when the source changes.
    const DateTime now = clock.ServerTimeReliability() == TimeService::Reliability::TimeReliable
                             ? clock.ComputedCurrentServerTime()
                             : ZVKTime::UtcNow();
    const double remaining = m_nextPayout > now ? (m_nextPayout - now).TotalSeconds() : 0;
    // Compares whole seconds, so that ten refreshes a second do not rewrite the same text: 59.9
    // and 59.8 both count as 59 and write once, and 58.9 writes again.
    if (static_cast<long long>(remaining) != static_cast<long long>(m_displayedSecondsRemaining)) {
        m_displayedSecondsRemaining = remaining;
        SetText(m_nextPayoutTime, TimeFormatter::TimeToString(remaining));
    }
    if (remaining <= 0) {
        // The parameter is taken by value, so the pointer is copied before Populate moves it back
        // into m_product.
        Populate(m_product);
    }
}

void MonthlyCardPopulator::Purchase() {
    Buy(m_product);
}

void MonthlyCardPopulator::Collect() {
    // The gem card's chests collected here may be followed, when the chests have been opened, by a reminder of its last
    // days.
    if (const auto gemCard = ManagerCollection::Get<MonthlyGemCardManager>();
        gemCard && m_product && m_product->Identifier == MonthlyGemCardManager::MonthlyCardID) {
        gemCard->SetDaysHaveBeenCollected(true);
    }
    // No product is passed, so the claim is not limited to this card's messages. The gem card's
    // flag is set before it, so it already holds while the claim runs.
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->ClaimAllRewardMessages();
    }
}

// The subscription.

void SubscriptionPopulator::Describe(engine::Type<SubscriptionPopulator>& type) {
    type.Field("titleText", &SubscriptionPopulator::m_titleText)
        .Field("disclaimerText", &SubscriptionPopulator::m_disclaimerText)
        .Field("subtitleText", &SubscriptionPopulator::m_subtitleText)
        .Field("subscribeButton", &SubscriptionPopulator::m_subscribeButton)
        .Field("pricing", &SubscriptionPopulator::m_pricing)
        .Field("multiplierBonus", &SubscriptionPopulator::m_multiplierBonus)
        .Field("unsubscribedSubtitle", &SubscriptionPopulator::m_unsubscribedSubtitle)
        .Field("subscribedSubtitle", &SubscriptionPopulator::m_subscribedSubtitle)
        .Field("loadingSpinner", &SubscriptionPopulator::m_loadingSpinner)
        .Field("privacyLink", &SubscriptionPopulator::m_privacyLink)
        .Field("termsLink", &SubscriptionPopulator::m_termsLink)
        .Action("Purchase", &SubscriptionPopulator::Purchase)
        .Action("PrivacyPolicyOnClick", &SubscriptionPopulator::PrivacyPolicyOnClick)
        .Action("TermsOfUseOnClick", &SubscriptionPopulator::TermsOfUseOnClick);
}

// Shared with the monthly card, hence static and given the text to fill.
void SubscriptionPopulator::SetSubtitleText(Vorlan::SmartText* text) {
    if (!text) {
        return;
    }
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const auto* users = online ? online->GetTessixService<Vorlan::Tessix::Services::UserService>() : nullptr;
    const auto& user = users ? users->CurrentUser() : nullptr;
    const std::string name = Vorlan::KeyValueStorage::GetValue<std::string>(PlayerNames::PVP_NAME_KEY, "");
    // The stored name only decides whether a name is shown; the text itself uses the user's alias.
    // If either is empty, or there is no user, the line without a name is used.
    if (user && !user->Alias().empty() && !name.empty()) {
        text->SetText(Localisation::TranslateWithParameter("SUBSCRIPTION_SUBTITLE_SUBSCRIBED", {user->Alias()}));
    } else {
        text->SetText(Localisation::Translate("SUBSCRIPTION_SUBTITLE_SUBSCRIBED_NONAME"));
    }
}

void SubscriptionPopulator::Populate(StorePopup* /*store*/, std::shared_ptr<Vorlan::StoreProduct> product,
                                     CTAAnalyticGenerator::CTACategory /*category*/) {
    m_product = std::move(product);
    if (!m_product) {
        return;
    }
    SetTitle(m_titleText, *m_product);
    if (m_disclaimerText) {
        m_disclaimerText->SetKey("SUBSCRIPTION_DISCLAIMER_ANDROID");
    }
    Show(m_privacyLink, true);
    Show(m_termsLink, true);
    // A fixed text, not read from the product.
    SetText(m_multiplierBonus, "×2");
    const auto subscriptions = ManagerCollection::Get<SubscriptionManager>();
    // Without the subscription manager the player counts as not subscribed and is shown the offer.
    const bool subscribed = subscriptions && subscriptions->IsActive(m_product->Identifier);
    if (subscribed) {
        SetSubtitleText(m_subtitleText.Get());
    } else {
        SetText(m_subtitleText, Localisation::Translate("SUBSCRIPTION_SUBTITLE"));
        PopulatePricing();
    }
    UIExtensions::SetVisible(m_subscribeButton.Get(), !subscribed);
    UIExtensions::SetVisible(m_pricing.Get(), !subscribed);
    Show(m_unsubscribedSubtitle, !subscribed);
    Show(m_subscribedSubtitle, subscribed);
}

// Reads the price, the connection and the restrictions once, so it has to be called again to show
// a change in any of them.
void SubscriptionPopulator::PopulatePricing() {
    if (!m_subscribeButton && !m_pricing) {
        return;
    }
    const Vorlan::Purchasing* entry = m_product ? m_product->PurchaseInformation() : nullptr;
    const bool priced = entry && entry->Pricing;
    const bool online = IsOnline();
    const bool allowed = IsAllowed();
    // The spinner stands for something that may still arrive, a price or the connection. Where
    // purchases are not allowed waiting would change nothing, so the button is disabled without a
    // spinner.
    Show(m_loadingSpinner, allowed && !(priced && online));
    if (priced && online && allowed) {
        if (m_subscribeButton) {
            m_subscribeButton->SetState(ButtonStates::CTA);
        }
        SetText(m_pricing,
                Localisation::TranslateWithParameter("SUBSCRIPTION_PRICE", {entry->Pricing->GetLocalisedPrice()}));
        return;
    }
    if (m_subscribeButton) {
        m_subscribeButton->SetState(ButtonStates::Disabled);
    }
    SetText(m_pricing, "");
}

// Buy ignores a null product, so a tap before Populate has no effect.
void SubscriptionPopulator::Purchase() {
    Buy(m_product);
}

void SubscriptionPopulator::PrivacyPolicyOnClick() {
    Links::Open(Links::Page("/vusk/privacy"));
}

void SubscriptionPopulator::TermsOfUseOnClick() {
    Links::Open(Links::Page("/vusk/terms"));
}

} // namespace vusk::game
