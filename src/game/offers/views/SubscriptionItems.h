#pragma once

#include "base/DateTime.h"
#include "engine/scene/Component.h"
#include "game/analytics/CTAAnalyticGenerator.h"
#include "game/store/StoreItems.h"

#include <memory>
#include <string>

namespace vusk::Vorlan {
class LocaliseText;
class SmartText;
class StoreProduct;
} // namespace vusk::Vorlan

namespace vusk::game {

class MonthlyCardManager;
class StorePopup;
class ZVKButton;

/// A monthly card in the store: what it pays at once and over the month, and its price; a holder sees the days left,
/// the time to the next day's chest and a button that collects the chests waiting in the inbox.
class MonthlyCardPopulator final : public engine::Component {
public:
    static constexpr int DAYS = 30;

    static void Describe(engine::Type<MonthlyCardPopulator>& type);

    void Populate(std::shared_ptr<Vorlan::StoreProduct> product);
    void RefreshTime();
    void Purchase();
    void Collect();
    /// Whether a daily chest of a card waits in the inbox.
    static bool CardMessagesExist();

    const std::string& ExpectedProductIdentifier() const { return m_expectedProductIdentifier; }

private:
    void OnUpdate() override;

    std::string m_expectedProductIdentifier;
    engine::Ref<Vorlan::LocaliseText> m_titleText;
    engine::Ref<Vorlan::SmartText> m_subtitleText;
    engine::Ref<engine::Node> m_leftSide;
    engine::Ref<Vorlan::SmartText> m_nowText;
    engine::Ref<Vorlan::SmartText> m_totalText;
    StoreItemText m_costText;
    engine::Ref<engine::Node> m_extendText;
    engine::Ref<ZVKButton> m_buyButton;
    engine::Ref<engine::Node> m_onlyBadge;
    engine::Ref<engine::Node> m_normalArea;
    engine::Ref<engine::Node> m_remainingArea;
    engine::Ref<Vorlan::SmartText> m_daysRemaining;
    engine::Ref<engine::Node> m_nextPayoutString;
    engine::Ref<Vorlan::SmartText> m_nextPayoutTime;
    engine::Ref<ZVKButton> m_collectButton;
    bool m_haveCard = false;
    DateTime m_nextPayout;
    double m_displayedSecondsRemaining = -1;
    std::shared_ptr<Vorlan::StoreProduct> m_product;
    engine::Ref<MonthlyCardManager> m_manager;
    /// Seconds to the next countdown refresh; below 0 while none runs.
    double m_refreshIn = -1;
};

/// The investment subscription in the store: its price and terms while the player is not subscribed, a thank-you line
/// while subscribed.
class SubscriptionPopulator final : public engine::Component {
public:
    static void Describe(engine::Type<SubscriptionPopulator>& type);

    void Populate(StorePopup* store, std::shared_ptr<Vorlan::StoreProduct> product,
                  CTAAnalyticGenerator::CTACategory category);
    /// The subtitle of a subscriber or card holder, with the player's name where there is one.
    static void SetSubtitleText(Vorlan::SmartText* text);
    void PopulatePricing();
    void Purchase();
    void PrivacyPolicyOnClick();
    void TermsOfUseOnClick();

private:
    engine::Ref<Vorlan::LocaliseText> m_titleText;
    engine::Ref<Vorlan::LocaliseText> m_disclaimerText;
    engine::Ref<Vorlan::SmartText> m_subtitleText;
    engine::Ref<ZVKButton> m_subscribeButton;
    engine::Ref<Vorlan::SmartText> m_pricing;
    engine::Ref<Vorlan::SmartText> m_multiplierBonus;
    engine::Ref<engine::Node> m_unsubscribedSubtitle;
    engine::Ref<engine::Node> m_subscribedSubtitle;
    engine::Ref<engine::Node> m_loadingSpinner;
    engine::Ref<engine::Node> m_privacyLink;
    engine::Ref<engine::Node> m_termsLink;
    std::shared_ptr<Vorlan::StoreProduct> m_product;
};

} // namespace vusk::game
