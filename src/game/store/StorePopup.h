#pragma once

#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/store/PurchaseManager.h"
#include "game/ui/Popup.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::engine {
class RectTransform;
}

namespace vusk::game {

class IAPChestStoreItemPopulator;
class IAPGemStoreItemPopulator;
class MonthlyCardPopulator;
class SproingyScrollRect;
class SubscriptionPopulator;

/// The store: in one scroll, the day's limited-time offers, the featured gem pack (on its discount while the discount
/// ladder lasts), the other gem packs, the monthly card and the investment offer (the subscription, or the investment
/// card where subscriptions are not sold; an investor sees the monthly card first), the gold section and the offerwall.
/// Every buy button goes through the purchase flow, and after a purchase the store fills its items again. Screens that
/// send the player here queue a position to scroll to.
class StorePopup final : public Popup {
public:
    using CTACategory = CTAAnalyticGenerator::CTACategory;
    using StorePosition = PurchaseManager::StorePosition;

    static void Describe(engine::Type<StorePopup>& type);

    /// Opens the store with a call-to-action context and ends once it has closed.
    static engine::Routine ShowRoutine(std::string impressionName, CTACategory category, std::string subcategory);

    void SnapToPosition(StorePosition position);
    void SnapToQueuedPosition() { SnapToPosition(PurchaseManager::QueuedPosition()); }
    void PurchaseItem(IAPGemStoreItemPopulator& item);
    void ShowOfferwall();
    void ToggleOverlay(bool open);

    /// The normalised scroll position of a place in the store: 1 is the top.
    float PositionOf(StorePosition position) const;
    /// Fills the gem packs again, by the discount ladder.
    void PopulateGemPacks();
    /// Fills the monthly card and the investment offer again.
    void PopulateCards();
    /// Fills the day's offers again: one chest item for each offer that is for sale, after the section that the
    /// player's play time chooses.
    void PopulateLimitedTimeOffers();
    const std::vector<engine::Ref<IAPChestStoreItemPopulator>>& OfferItems() const { return m_ltoDealPopulators; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnPopupFocused() override;
    void OnPurchaseAwarded(const PurchaseManager::StoreProductRef& product);
    /// Starts the glide to the position that the screen which sent the player here queued.
    void ScrollToQueuedPosition();
    /// The subscription where subscriptions are sold, else the investment card.
    engine::Node* InvestmentOffer() const;
    void OrderCards();

    engine::Ref<IAPGemStoreItemPopulator> m_mainGemPackOffer;
    engine::Ref<IAPGemStoreItemPopulator> m_mainGemPackOfferSale;
    std::vector<engine::Ref<IAPGemStoreItemPopulator>> m_gemPackPopulators;
    engine::Ref<SproingyScrollRect> m_scrollRect;
    float m_scrollDurationSeconds = 0.4f;
    engine::Ref<engine::RectTransform> m_gemsSection;
    engine::Ref<engine::RectTransform> m_goldSection;
    engine::Ref<engine::Node> m_offerwallOverlay;
    engine::Ref<MonthlyCardPopulator> m_monthlyCard;
    engine::Ref<MonthlyCardPopulator> m_monthlyInvestment;
    engine::Ref<SubscriptionPopulator> m_subscription;
    engine::Ref<engine::Node> m_sectionBelowPrimary;
    engine::Ref<engine::Node> m_sectionBelowSecondary;
    engine::Ref<engine::Node> m_ltoDealSectionsContainer;
    engine::Ref<engine::Node> m_ltoDealSectionsComeAfterForNewUsers;
    engine::Ref<engine::Node> m_ltoDealSectionsComeAfter;
    int m_introDays = 1;
    std::vector<engine::Ref<IAPChestStoreItemPopulator>> m_ltoDealPopulators;

    std::string m_impressionName;
    CTACategory m_ctaCategory = CTACategory::IAP;
    std::string m_subcategory;
    int m_framesShown = 0;
    float m_scrollTimeElapsed = 0;
    float m_targetVerticalScrollPos = -1;
    float m_startVerticalScrollPos = 0;
    double m_offerwallAt = -1;
};

} // namespace vusk::game
