/*
 * Runs the store page: it fills the gem packs, limited time offers and monthly cards from the
 * store catalogue and refills them on focus, on catalogue changes and after purchases. ShowRoutine
 * loads the popup and leaves on it where the player came from, which OnPurchaseAwarded later uses
 * to report a conversion. OnUpdate counts frames to do the opening work, then drives the scroll to
 * the queued section and the delayed offerwall. For both the scroll target and the offerwall time,
 * -1 means that nothing is pending.
 */
#include "game/store/StorePopup.h"

#include "base/Format.h"
#include "engine/Time.h"
#include "engine/canvas/RectTransform.h"
#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/offers/InvestorManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/MonthlyCardManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/offers/views/SubscriptionItems.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/rewards/chests/ChestCapManager.h"
#include "game/store/IAPChestStoreItemPopulator.h"
#include "game/store/StoreItems.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/advertising/Advertising.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreManager.h"

#include <algorithm>

namespace vusk::game {
namespace {

constexpr double OFFERWALL_DELAY_SECONDS = 2;
constexpr double DAY_IN_SECONDS = 86400;

// Needs an existing store manager. Callers take a null result as a pack that is not on offer and
// hide its item.
std::shared_ptr<Vorlan::StoreProduct> Find(std::string_view format, int number) {
    return Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(Format(format, number));
}

// Without a restrictions manager subscriptions count as not sold, and the page offers the monthly
// investment instead.
bool SubscriptionsSold() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    return restrictions && restrictions->Restrictions().enableSubscriptionIAPs;
}

} // namespace

void StorePopup::Describe(engine::Type<StorePopup>& type) {
    type.Base<Popup>()
        .Field("mainGemPackOffer", &StorePopup::m_mainGemPackOffer)
        .Field("mainGemPackOfferSale", &StorePopup::m_mainGemPackOfferSale)
        .Field("gemPackPopulators", &StorePopup::m_gemPackPopulators)
        .Field("scrollRect", &StorePopup::m_scrollRect)
        .Field("scrollDurationSeconds", &StorePopup::m_scrollDurationSeconds)
        .Field("gemsSection", &StorePopup::m_gemsSection)
        .Field("goldSection", &StorePopup::m_goldSection)
        .Field("offerwallOverlay", &StorePopup::m_offerwallOverlay)
        .Field("monthlyCard", &StorePopup::m_monthlyCard)
        .Field("monthlyInvestment", &StorePopup::m_monthlyInvestment)
        .Field("subscription", &StorePopup::m_subscription)
        .Field("sectionBelowPrimary", &StorePopup::m_sectionBelowPrimary)
        .Field("sectionBelowSecondary", &StorePopup::m_sectionBelowSecondary)
        .Field("ltoDealSectionsContainer", &StorePopup::m_ltoDealSectionsContainer)
        .Field("ltoDealSectionsComeAfterForNewUsers", &StorePopup::m_ltoDealSectionsComeAfterForNewUsers)
        .Field("ltoDealSectionsComeAfter", &StorePopup::m_ltoDealSectionsComeAfter)
        .Field("introDays", &StorePopup::m_introDays)
        .Action("ShowOfferwall", &StorePopup::ShowOfferwall);
}

// The strings are taken by value because the routine suspends while the popup loads, and a
// caller's temporaries could be gone by the time it resumes.
engine::Routine StorePopup::ShowRoutine(std::string impressionName, CTACategory category, std::string subcategory) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    co_await scenes->LoadPopupAysnc(PopupType::Store);
    StorePopup* store = scenes->GetCurrentPopup<StorePopup>();
    if (!store) {
        co_return;
    }
    store->m_impressionName = std::move(impressionName);
    store->m_ctaCategory = category;
    store->m_subcategory = std::move(subcategory);
    // An impression is reported only with both a name and a subcategory. OnPurchaseAwarded tests
    // the same pair for its general conversion event, so the two counts stay comparable.
    if (!store->m_impressionName.empty() && !store->m_subcategory.empty()) {
        CTAAnalyticGenerator::GenerateCTAAnalyticEvent(store->m_impressionName,
                                                       CTAAnalyticGenerator::CountType::Impression,
                                                       store->m_ctaCategory, store->m_subcategory);
    }
    co_await store->WaitForClose();
}

void StorePopup::OnCreate() {
    Popup::OnCreate();
    UIExtensions::SetVisible(m_offerwallOverlay.Get(), false);
    // Handlers are registered under this popup as their key and capture it, so each event
    // subscribed to here needs its RemoveAll in OnDestroy. One left behind would call into a
    // destroyed popup.
    PurchaseManager::PurchaseAwarded().Add(
        this, [this](const auto& product, const auto&, const auto&) { OnPurchaseAwarded(product); });
    Vorlan::StoreManager::Instance()->StoreUpdated.Add(this, [this] {
        PopulateGemPacks();
        PopulateLimitedTimeOffers();
        PopulateCards();
    });
    // A subscription's period can begin or end while the page is open: one bought just now may begin a few seconds
    // after the sale, its stamps being rounded to steps longer than their grace.
    SubscriptionManager::SubscriptionChanged().Add(this, [this](const std::string&, bool) { PopulateCards(); });
    // Every notice of a video or the offerwall but its opening ends the wait behind the overlay.
    Vorlan::Advertising::OfferwallClosed().Add(this, [this] { ToggleOverlay(false); });
    Vorlan::Advertising::OfferwallAdCredited().Add(this, [this](int, int) { ToggleOverlay(false); });
    Vorlan::Advertising::VideoClosed().Add(this, [this] { ToggleOverlay(false); });
    Vorlan::Advertising::RewardedVideoRewarded().Add(
        this, [this](const std::string&, const std::string&, int) { ToggleOverlay(false); });
    Vorlan::Advertising::LoadOfferCredits();
    if (const auto cap = ManagerCollection::Get<ChestCapManager>()) {
        cap->ResetChestCounterIfNewDay();
    }
}

void StorePopup::OnDestroy() {
    PurchaseManager::PurchaseAwarded().RemoveAll(this);
    SubscriptionManager::SubscriptionChanged().RemoveAll(this);
    Vorlan::Advertising::OfferwallClosed().RemoveAll(this);
    Vorlan::Advertising::OfferwallAdCredited().RemoveAll(this);
    Vorlan::Advertising::VideoClosed().RemoveAll(this);
    Vorlan::Advertising::RewardedVideoRewarded().RemoveAll(this);
    // StoreUpdated belongs to the store manager object, unlike the events above that are reached
    // through static functions, so it is touched only while that object still exists.
    if (Vorlan::StoreManager::Exists()) {
        Vorlan::StoreManager::Instance()->StoreUpdated.RemoveAll(this);
    }
}

void StorePopup::OnEnable() {
    // The subscription and the monthly investment share one role, and exactly one of them is
    // switched on here. PopulateCards afterwards changes just the one in use, so the other stays
    // hidden.
    UIExtensions::SetVisible(m_subscription.Get(), SubscriptionsSold());
    UIExtensions::SetVisible(m_monthlyInvestment.Get(), !SubscriptionsSold());
    OrderCards();
}

void StorePopup::OnPopupFocused() {
    PopulateGemPacks();
    PopulateLimitedTimeOffers();
    PopulateCards();
}

// The offer that currently fills the investment role. OrderCards and PositionOf both ask here, so
// a scroll to the investment lands on the card that was put in order.
engine::Node* StorePopup::InvestmentOffer() const {
    return SubscriptionsSold() ? UIExtensions::NodeOf(m_subscription) : UIExtensions::NodeOf(m_monthlyInvestment);
}

// Puts one card right below the primary section and the other below the secondary one. If any of
// the four nodes is missing, the order stays as it was laid out.
void StorePopup::OrderCards() {
    engine::Node* card = UIExtensions::NodeOf(m_monthlyCard);
    engine::Node* investment = InvestmentOffer();
    if (!card || !investment || !m_sectionBelowPrimary || !m_sectionBelowSecondary) {
        return;
    }
    // Both indices are read before either card moves, as a move can shift the sections. With the
    // primary section at 0 and the secondary at 2, first is given index 3 and second index 1, so
    // the card named second is the one that stands higher on the page.
    const int primary = m_sectionBelowPrimary->SiblingIndex();
    const int secondary = m_sectionBelowSecondary->SiblingIndex();
    // An investor has what investing brings already, so the monthly card leads.
    engine::Node* first = InvestorManager::IsInvestor() ? investment : card;
    engine::Node* second = first == card ? investment : card;
    first->SetSiblingIndex(secondary + 1);
    second->SetSiblingIndex(primary + 1);
}

void StorePopup::PopulateCards() {
    std::shared_ptr<Vorlan::StoreProduct> cardProduct;
    std::shared_ptr<Vorlan::StoreProduct> investmentProduct;
    // One pass over the catalogue finds both products. The widgets themselves say which identifier
    // they expect, so a widget that is not set up finds nothing. Were an identifier listed twice,
    // the later product would win.
    for (const auto& product : Vorlan::StoreManager::Instance()->Catalogue().Products()) {
        if (!product || product->Category != MonthlyCardManager::CARD_CATEGORY) {
            continue;
        }
        if (m_monthlyCard && product->Identifier == m_monthlyCard->ExpectedProductIdentifier()) {
            cardProduct = product;
        }
        if (m_monthlyInvestment && product->Identifier == m_monthlyInvestment->ExpectedProductIdentifier()) {
            investmentProduct = product;
        }
    }
    if (m_monthlyCard) {
        UIExtensions::SetVisible(m_monthlyCard.Get(), cardProduct != nullptr);
        if (cardProduct) {
            m_monthlyCard->Populate(cardProduct);
        }
    }
    // While subscriptions are sold this card is left alone; showing it here would undo the choice
    // made in OnEnable.
    if (m_monthlyInvestment && !SubscriptionsSold()) {
        UIExtensions::SetVisible(m_monthlyInvestment.Get(), investmentProduct != nullptr);
        if (investmentProduct) {
            m_monthlyInvestment->Populate(investmentProduct);
        }
    }
    // The subscription is looked up by its fixed name rather than in the scan above, so its
    // category does not matter. It also receives the popup and the category the player came from.
    if (m_subscription && SubscriptionsSold()) {
        const auto scheme =
            Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(PurchaseManager::INVEST_SUB_NAME);
        UIExtensions::SetVisible(m_subscription.Get(), scheme != nullptr);
        if (scheme) {
            m_subscription->Populate(this, scheme, m_ctaCategory);
        }
    }
}

// Brings the offer items in line with today's offers. Slot i of m_ltoDealPopulators belongs to
// offer i of today's list: a matching item is kept and refilled, while any other is destroyed and,
// if the offer can be sold, made anew from its section's template. When the feature is restricted
// or a manager is missing, the list is empty and the existing items are removed.
void StorePopup::PopulateLimitedTimeOffers() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
    std::vector<std::shared_ptr<const LimitedTimeOffer>> today;
    if (offers && restrictions && restrictions->Restrictions().enableLimitedTimeEventInStore) {
        today = offers->GetTodaysOffers();
    }
    const auto stats = ManagerCollection::Get<LifetimeStats>();
    // With m_introDays at 2, a player counts as new below 172800 seconds. Without stats the player
    // is not treated as new.
    const bool newPlayer = stats && stats->TotalSeconds() < m_introDays * DAY_IN_SECONDS;
    const engine::Node* anchor = (newPlayer ? m_ltoDealSectionsComeAfterForNewUsers : m_ltoDealSectionsComeAfter).Get();
    // New items go right after the anchor section, or to the very top when no anchor is set.
    const int baseIndex = anchor ? anchor->SiblingIndex() + 1 : 0;
    engine::Node* container = m_ltoDealSectionsContainer.Get();
    // The list never shrinks here, so that items beyond today's offers are still visited and
    // destroyed. With three items and one offer it stays at three; slots 1 and 2 get a null offer
    // and are emptied, and the loop at the end trims the list to one.
    m_ltoDealPopulators.resize(std::max(m_ltoDealPopulators.size(), today.size()));
    const auto collection = offers ? offers->VisualCollection() : nullptr;
    int placed = 0;
    for (std::size_t index = 0; index < m_ltoDealPopulators.size(); ++index) {
        const auto offer = index < today.size() ? today[index] : nullptr;
        engine::Ref<IAPChestStoreItemPopulator>& item = m_ltoDealPopulators[index];
        const auto product =
            offer ? Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(offer->ProductId()) : nullptr;
        // An offer that is no longer for sale takes its item with it, so that nothing stale stays buyable.
        const bool forSale = offer && !offer->IsExpired() && offer->BundleData() && product;
        const auto* shown = item ? item->Offer().get() : nullptr;
        // All three identifiers have to match for an item to be kept. If an offer moves to another
        // slot, the items are rebuilt rather than moved.
        const bool same = forSale && shown && shown->GUID() == offer->GUID() &&
                          shown->BundleName() == offer->BundleName() && shown->EventID() == offer->EventID();
        // The reference is cleared along with the node: the code below makes a new item only for
        // an empty slot, and the final trim looks for empty slots too.
        if (item && !same) {
            item->GetNode().Destroy();
            item = nullptr;
        }
        // The slot is already empty when the offer cannot be sold, so nothing more is needed.
        // Without a container no new items can be placed.
        if (!forSale || !container) {
            continue;
        }
        if (!item) {
            // The bundle's own section decides the look; the section of the offer's event is used
            // when the bundle names none.
            std::string sectionId = offer->BundleData()->StoreSectionID;
            if (sectionId.empty() && offer->EventData()) {
                sectionId = offer->EventData()->StoreSectionID;
            }
            const auto definition = collection ? collection->FindVisualDefinition(sectionId) : nullptr;
            engine::Node* source = definition ? definition->Template() : nullptr;
            if (!source) {
                Vorlan::ZVKLog::Error("No store item for the offer of " + offer->ProductId() + ", section '" +
                                      sectionId + "'");
                // The slot stays empty and placed is not raised, so the following offer takes this
                // position. The next refill tries the offer again.
                continue;
            }
            engine::Node& made = engine::Instantiate(*source, container);
            made.SetName(offer->ProductId());
            made.SetActive(true);
            // The position counts the items actually placed, not the slot index, so skipped offers
            // leave no gap. With the anchor at 4, the first item goes to 5 and the next to 6.
            made.SetSiblingIndex(baseIndex + placed);
            item = made.GetComponent<IAPChestStoreItemPopulator>();
            if (!item) {
                Vorlan::ZVKLog::Error("The store item " + sectionId + " sells nothing");
                made.Destroy();
                continue;
            }
        }
        item->GetNode().SetActive(true);
        item->Populate(product, ManagerCollection::Get<PurchaseManager>().Get(), offer);
        ++placed;
    }
    // Only empty slots at the end are dropped. One in the middle has to stay, since slot and offer
    // are matched by index.
    while (!m_ltoDealPopulators.empty() && !m_ltoDealPopulators.back()) {
        m_ltoDealPopulators.pop_back();
    }
}

void StorePopup::PopulateGemPacks() {
    const auto purchases = ManagerCollection::Get<PurchaseManager>();
    // A missing manager and a negative index both count as the first step of the ladder. If there
    // were 5 packs, index 2 would feature pack 3 on sale, while index 5 would feature pack 5
    // without a sale, because 6 exceeds the count.
    const int ladder = purchases ? std::max(0, purchases->DiscoutLadderIndex()) : 0;
    const int featured = std::min(ladder + 1, PurchaseManager::GEM_PACK_COUNT);
    // Past the end of the ladder the last pack is featured at its full price.
    const bool onSale = ladder + 1 <= PurchaseManager::GEM_PACK_COUNT;
    IAPGemStoreItemPopulator* shown = (onSale ? m_mainGemPackOfferSale : m_mainGemPackOffer).Get();
    IAPGemStoreItemPopulator* hidden = (onSale ? m_mainGemPackOffer : m_mainGemPackOfferSale).Get();
    // The normal and the sale layout are separate widgets, so the one not in use has to be hidden
    // whenever the ladder moves on.
    UIExtensions::SetVisible(hidden, false);
    if (shown) {
        const auto product = Find(PurchaseManager::GEM_PACK_NAME_FORMAT, featured);
        const auto sale = onSale ? Find(PurchaseManager::GEM_PACK_DISCOUNT_NAME_FORMAT, featured) : nullptr;
        // Visibility is set before Populate because Populate hides the item itself when the
        // product carries no reward. In the reverse order that item would be shown again.
        UIExtensions::SetVisible(shown, static_cast<bool>(product));
        if (product) {
            shown->Populate(this, product, sale);
        }
    }
    // The remaining packs fill the slots in ascending order without the featured one: with 5 packs
    // and pack 3 featured, the slots hold 1, 2, 4 and 5. A pack missing from the catalogue still
    // uses up its slot, which is hidden.
    std::size_t slot = 0;
    for (int number = 1; number <= PurchaseManager::GEM_PACK_COUNT && slot < m_gemPackPopulators.size(); ++number) {
        if (number == featured) {
            continue;
        }
        IAPGemStoreItemPopulator* item = m_gemPackPopulators[slot++].Get();
        const auto product = Find(PurchaseManager::GEM_PACK_NAME_FORMAT, number);
        UIExtensions::SetVisible(item, static_cast<bool>(product));
        if (item && product) {
            item->Populate(this, product, nullptr);
        }
    }
}

// Called by the item's own button handler. During a sale the product handed over is the sale
// product, while the reward is the one read from the regular pack. The button event is sent even
// when there is no purchase manager.
void StorePopup::PurchaseItem(IAPGemStoreItemPopulator& item) {
    if (const auto purchases = ManagerCollection::Get<PurchaseManager>()) {
        purchases->PurchaseProductWithReward(item.Product(), item.Reward(), std::nullopt, "store", false);
    }
    Tracking::SendButtonActionEvent(FunnelData::FunnelType::Monetization, Tracking::Button::PressesButton);
}

void StorePopup::OnPurchaseAwarded(const PurchaseManager::StoreProductRef& product) {
    // A bought offer can change today's list, so just the offers are refilled. The stored
    // impression is kept, and a later purchase of another kind can still be reported as its
    // conversion.
    if (product && (product->Category == LimitedTimeOfferManager::CATEGORY_LTO ||
                    product->Category == LimitedTimeOfferManager::CATEGORY_OFFER)) {
        PopulateLimitedTimeOffers();
    } else {
        using CTA = CTAAnalyticGenerator;
        // A subscription sale reached through the subscription impression is reported for the
        // store and, if the player came from elsewhere, once more for that place. Other purchases
        // get the general event, provided both strings are set.
        if (product && product->Subscription && m_impressionName == CTA::SubscriptionImpressionName) {
            CTA::SendSubscriptionEvent(CTACategory::Store, CTA::SubscriptionSubCategory::ROW,
                                       CTA::CountType::Conversion);
            if (m_ctaCategory != CTACategory::Store) {
                CTA::SendSubscriptionEvent(m_ctaCategory, CTA::SubscriptionSubCategory::ROW,
                                           CTA::CountType::Conversion);
            }
        } else if (!m_impressionName.empty() && !m_subcategory.empty()) {
            CTA::GenerateCTAAnalyticEvent(m_impressionName, CTA::CountType::Conversion, m_ctaCategory, m_subcategory);
        }
        // Cleared so that one opening of the store yields at most one conversion; a second
        // purchase finds both strings empty.
        m_impressionName.clear();
        m_subcategory.clear();
        PopulateGemPacks();
        PopulateCards();
    }
    Tracking::SendPurchaseSuccessEvent(false);
}

// Gives the scroll position that brings a section's top to the top of the viewport, where 1 is the
// top of the page and 0 its end. A position without a section, a missing widget or content that
// fits without scrolling gives 1.
float StorePopup::PositionOf(StorePosition position) const {
    const engine::Node* target = position == StorePosition::Gems          ? UIExtensions::NodeOf(m_gemsSection)
                                 : position == StorePosition::Gold        ? UIExtensions::NodeOf(m_goldSection)
                                 : position == StorePosition::Investment  ? InvestmentOffer()
                                 : position == StorePosition::MonthlyCard ? UIExtensions::NodeOf(m_monthlyCard)
                                                                          : nullptr;
    const engine::RectTransform* section = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    const SproingyScrollRect* scroll = m_scrollRect.Get();
    const engine::RectTransform* content = scroll ? scroll->Content() : nullptr;
    const engine::RectTransform* viewport = scroll ? scroll->Viewport() : nullptr;
    if (!section || !content || !viewport) {
        return 1;
    }
    const float range = content->WorldBounds().Height() - viewport->WorldBounds().Height();
    if (range <= 0) {
        return 1;
    }
    // With content 3000 high and a viewport of 1000 the range is 2000. A section whose top is 500
    // below the content's top gives 1 - 500 / 2000 = 0.75. One that starts 2500 below would give
    // -0.25 and is held at 0, as the page cannot scroll past its end.
    const float below = content->WorldBounds().max.y - section->WorldBounds().max.y;
    return std::clamp(1 - below / range, 0.0f, 1.0f);
}

// Jumps without animation. Setting the target to -1 stops a scroll in progress, which would
// otherwise overwrite the position on the next update, and the queue returns to Top because the
// request has been met.
void StorePopup::SnapToPosition(StorePosition position) {
    if (m_scrollRect) {
        m_scrollRect->SetVerticalNormalizedPosition(PositionOf(position));
    }
    m_targetVerticalScrollPos = -1;
    PurchaseManager::SetQueueScoreState(StorePosition::Top);
}

void StorePopup::OnUpdate() {
    ++m_framesShown;
    // The opening work runs on the first update instead of in OnCreate. The counter is not reset
    // in this code when the popup is enabled again, so this happens once per popup object.
    if (m_framesShown == 1) {
        if (const auto purchases = ManagerCollection::Get<PurchaseManager>()) {
            purchases->FixIncompletedTransactions();
        }
        Tracking::SendButtonActionEvent(FunnelData::FunnelType::Monetization,
                                        Tracking::Button::AccessedScreenWithButton);
        CTAAnalyticGenerator::SendSubscriptionEvent(CTACategory::Store,
                                                    CTAAnalyticGenerator::SubscriptionSubCategory::ROW,
                                                    CTAAnalyticGenerator::CountType::Impression);
        PopulateGemPacks();
        PopulateLimitedTimeOffers();
    } else if (m_framesShown == 3) {
        // Once the layout has settled, on towards where the player was sent.
        ScrollToQueuedPosition();
    }
    // Valid targets lie between 0 and 1, so -1 can stand for no scroll. Unscaled time keeps the
    // movement going when game time is slowed or stopped.
    if (m_targetVerticalScrollPos >= 0 && m_scrollRect) {
        m_scrollTimeElapsed += static_cast<float>(engine::Time::UnscaledDelta());
        // The lower bound on the duration prevents a division by zero; a duration of 0 finishes
        // almost at once.
        const float t = std::clamp(m_scrollTimeElapsed / std::max(m_scrollDurationSeconds, 0.001f), 0.0f, 1.0f);
        // Eases in and out: t = 0.25 gives a weight of about 0.16, 0.5 gives 0.5 and 1 gives
        // exactly 1, so the scroll ends on its target.
        const float weight = t * t * (3 - 2 * t);
        m_scrollRect->SetVerticalNormalizedPosition(m_startVerticalScrollPos +
                                                    (m_targetVerticalScrollPos - m_startVerticalScrollPos) * weight);
        if (t >= 1) {
            m_targetVerticalScrollPos = -1;
            // The queued section is used up once it is reached; otherwise the next opening of the
            // store would scroll there again.
            PurchaseManager::SetQueueScoreState(StorePosition::Top);
        }
    }
    if (m_offerwallAt >= 0 && engine::Time::UnscaledNow() >= m_offerwallAt) {
        // Cleared before the call, so one press leads to a single attempt even though this check
        // runs on every update.
        m_offerwallAt = -1;
        // An offerwall that cannot be shown sends no notice, so the overlay goes now.
        if (!Vorlan::Advertising::ShowOfferwall("DefaultOfferWall")) {
            ToggleOverlay(false);
        }
    }
}

void StorePopup::ScrollToQueuedPosition() {
    if (!m_scrollRect) {
        return;
    }
    // Elapsed time, start and target are set together. PositionOf measures the laid out bounds, so
    // this must not run before the layout has settled. A queue at Top gives the target 1.
    m_scrollTimeElapsed = 0;
    m_startVerticalScrollPos = m_scrollRect->VerticalNormalizedPosition();
    m_targetVerticalScrollPos = PositionOf(PurchaseManager::QueuedPosition());
}

// Shows the overlay at once and leaves the opening to OnUpdate. A second press before then moves
// the time back: presses at 10 and 11 seconds open the offerwall at 13.
void StorePopup::ShowOfferwall() {
    ToggleOverlay(true);
    m_offerwallAt = engine::Time::UnscaledNow() + OFFERWALL_DELAY_SECONDS;
}

void StorePopup::ToggleOverlay(bool open) {
    UIExtensions::SetVisible(m_offerwallOverlay.Get(), open);
}

} // namespace vusk::game
