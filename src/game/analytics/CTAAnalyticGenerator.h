#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"
#include "game/rewards/presents/PresentDefinition.h"

#include <map>
#include <string>

namespace vusk::game {

/// The counts of one call to action: how often it was shown and taken, the totals kept across runs under
/// "cta_impression_" and "cta_conversion_" and its name.
struct CTAHistory {
    explicit CTAHistory(std::string eventName);

    void IncrementViews();
    void IncrementConversions();

    std::string eventName;
    /// Since the game started; a pause does not reset it.
    int numImpressionsThisSession = 0;
    int totalImpressions = 0;
    int totalConversions = 0;
    double lastImpressionTime = 0;
};

/// Reports the calls to action that the player sees (impressions) and takes (conversions), each as one "CTA Event"
/// with the counts so far under its impression name.
class CTAAnalyticGenerator final {
public:
    VUSK_NESTED_ENUM(CountType, Impression = 0, Conversion = 1);
    VUSK_NESTED_ENUM(CTACategory, IVI = 0, IAP = 1, RateGame = 2, EnableNotifications = 3, FeatureConsumption = 4,
                     Store = 5, Wheel = 6, Prestige = 7, PVP = 8, Upsell_7_day = 9, Expired = 10, MonthlyCard = 11);
    VUSK_NESTED_ENUM(SubscriptionSubCategory, ROW = 0, tavorin = 1);

    static constexpr const char* SubscriptionImpressionName = "Subscription";
    static constexpr CTACategory MIN_SUBSCRIPTION_CATEGORY = CTACategory::Store;

    static void GenerateCTAAnalyticEvent(std::string_view name, CountType type, CTACategory category,
                                         std::string_view subcategory);
    static void GenerateCTAAnalyticEventInternal(std::string_view name, CountType type, std::string_view category,
                                                 std::string_view subcategory);
    static CTAHistory& GetHistory(std::string_view name);

    /// The bottom bar's sign of a delivery on its way was shown, or followed to the courier.
    static void CourierAlertEvent(CountType type);
    /// A delivery of video couriers was made, or one of their boxes was opened.
    static void SendCourierEvent(CountType type);
    /// The courier popup was shown, or an offer in it was chosen.
    static void SendIVIPopupEvent(CountType type);
    /// The video of the courier popup was started, or it earned its reward.
    static void SendIVICompletionEvent(CountType type);
    /// One offer of the courier popup, by its kind, before or after its video.
    static void CourierPopupIVIEvent(CountType type, PresentDefinition::IVISpellType spellType, bool isCompleted);
    static void CourierPopupIVITapBonusShowdownEvent(CountType type);
    static void CourierPopupIVITapBonusShowdownCompletionEvent(CountType type);
    static void SendWheelIVIEvent(CountType type);
    static void SendWheelCompletionEvent(CountType type);
    static void SendWheelRespinEvent(CountType type);
    static void SendWheelRespinCompletionEvent(CountType type);
    static void SendWheelRespinCompletionMultiplierEvent(CountType type, int multiplier);
    static void SendWheelExtendEvent(CountType type);
    static void SendWheelExtendCompletionEvent(CountType type);
    static void SendWheelExtendMaxedEvent(CountType type);
    static void SendWheelExtendCompletionMaxedEvent(CountType type);
    /// The offer to double the gold of an absence by watching a video, and its completion.
    static void SendDoublerGoldIVIEvent(CountType type);
    static void SendDoublerGoldIVICompletionEvent(CountType type);
    /// A day of the daily login became ready to collect, or was collected.
    static void SendDailyLoginCollectEvent(CountType type);
    /// A mission reward waiting on the mission list, and its collection.
    static void SendMissionsCollectEvent(CountType type);
    static void SendLimitedTimeOfferEvent(std::string_view origin, std::string_view product,
                                          std::string_view subcategory, CountType type);
    /// Refuses the categories below the store's.
    static void SendSubscriptionEvent(CTACategory category, SubscriptionSubCategory subcategory, CountType type);
};

/// Lets a screen element report its own call to action: an impression when it starts, a conversion when pressed.
class CTAEventButton final : public engine::Component {
public:
    static void Describe(engine::Type<CTAEventButton>& type);

    void LaunchAnalyticEvent(CTAAnalyticGenerator::CountType type);
    void OnInput();

private:
    void OnStart() override;

    std::string m_eventName;
    CTAAnalyticGenerator::CTACategory m_category = CTAAnalyticGenerator::CTACategory::IVI;
    std::string m_subCategory;
    bool m_recordImpressions = true;
    bool m_recordConversions = true;
};

} // namespace vusk::game
