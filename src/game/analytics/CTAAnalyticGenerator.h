#pragma once

#include "base/Enum.h"
#include "game/rewards/presents/PresentDefinition.h"

namespace vusk::game {

/// Counts the calls to action that the player sees and takes, and reports them.
// TODO(analytics): nothing is sent yet.
class CTAAnalyticGenerator final {
public:
    VUSK_NESTED_ENUM(CountType, Impression = 0, Conversion = 1);
    VUSK_NESTED_ENUM(CTACategory, IAP = 0, IVI = 1, Prestige = 7, Wheel = 8);
    VUSK_NESTED_ENUM(SubscriptionSubCategory, ROW = 0);

    static void SendWheelIVIEvent(CountType /*type*/) {}
    static void SendWheelCompletionEvent(CountType /*type*/) {}
    static void SendWheelRespinEvent(CountType /*type*/) {}
    static void SendWheelRespinCompletionEvent(CountType /*type*/) {}
    static void SendWheelRespinCompletionMultiplierEvent(CountType /*type*/, int /*multiplier*/) {}
    static void SendWheelExtendEvent(CountType /*type*/) {}
    static void SendWheelExtendCompletionEvent(CountType /*type*/) {}
    static void SendWheelExtendMaxedEvent(CountType /*type*/) {}
    static void SendWheelExtendCompletionMaxedEvent(CountType /*type*/) {}
    static void SendSubscriptionEvent(CTACategory /*category*/, SubscriptionSubCategory /*subCategory*/,
                                      CountType /*type*/) {}
    /// The offer to double the gold of an absence by watching a video, and its completion.
    static void SendDoublerGoldIVIEvent(CountType /*type*/) {}
    static void SendDoublerGoldIVICompletionEvent(CountType /*type*/) {}
    /// A day of the daily login became ready to collect (an impression), or was collected (a conversion).
    static void SendDailyLoginCollectEvent(CountType /*type*/) {}
    /// A delivery of video couriers was made (an impression), or one of their boxes was opened (a conversion).
    static void SendCourierEvent(CountType /*type*/) {}
    /// The bottom bar's sign of a delivery on its way was shown, or followed to the courier.
    static void CourierAlertEvent(CountType /*type*/) {}
    /// The courier popup was shown, or an offer in it was chosen.
    static void SendIVIPopupEvent(CountType /*type*/) {}
    /// The video of the courier popup was started, or it earned its reward.
    static void SendIVICompletionEvent(CountType /*type*/) {}
    /// One offer of the courier popup, by its class, before or after its video.
    static void CourierPopupIVIEvent(CountType /*type*/, PresentDefinition::IVISpellType /*spellType*/,
                                     bool /*completed*/) {}
    /// A mission reward waiting on the mission list, and its collection.
    static void SendMissionsCollectEvent(CountType /*type*/) {}
};

} // namespace vusk::game
