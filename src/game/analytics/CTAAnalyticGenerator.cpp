/*
 * Sends analytics events for calls to action and keeps a count of impressions and conversions for
 * each event name. The named senders choose a name, category and subcategory, and pass through
 * Send to GenerateCTAAnalyticEvent, which logs the event, sends it with the counts so far and then
 * raises one of them. Histories are shared through Global<Histories>(), and their totals are
 * written to key-value storage to outlast the run. CTAEventButton feeds the same path with values
 * set as fields on the component.
 */
#include "game/analytics/CTAAnalyticGenerator.h"

#include "base/Format.h"
#include "engine/Global.h"
#include "engine/Time.h"
#include "game/analytics/TrackingHelper.h"
#include "vorlan/analytics/AnalyticEvent.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using CountType = CTAAnalyticGenerator::CountType;
using CTACategory = CTAAnalyticGenerator::CTACategory;

namespace {

// Joined with the event name to make a storage key, such as "cta_impression_Courier_alert".
// Changing a prefix or an event name starts its total again from 0.
constexpr const char* ImpressionProfileID = "cta_impression_";
constexpr const char* ConversionProfileID = "cta_conversion_";
constexpr const char* PREMIUM = "Premium";
constexpr const char* GACHA = "Gacha";

struct Histories {
    // The transparent std::less<> allows lookup by string_view without making a string. References
    // to a map's entries stay good as others are added, which GetHistory relies on.
    std::map<std::string, CTAHistory, std::less<>> byName;
};

// The name may be a view of a temporary string made by the caller, which lasts until this call
// returns.
void Send(std::string_view name, CountType type, CTACategory category, std::string_view subcategory) {
    CTAAnalyticGenerator::GenerateCTAAnalyticEvent(name, type, category, subcategory);
}

std::string_view SpellTypeText(PresentDefinition::IVISpellType spellType) {
    switch (spellType) {
    case PresentDefinition::IVISpellType::TapDamageDefense: return "TapBonus_Raid";
    case PresentDefinition::IVISpellType::TapDamageOffense: return "TapBonus_Showdown";
    case PresentDefinition::IVISpellType::GoldProductionSpeed: return "IncreaseGoldProdSpeed";
    case PresentDefinition::IVISpellType::GoldProduction: return "IncreaseGoldValues";
    // A type with no text of its own gives an empty string.
    default: return "";
    }
}

} // namespace

// The totals read eventName, not the moved-from parameter, so the class must declare eventName
// before them: members are initialised in order of declaration. A name with nothing stored starts
// at 0.
CTAHistory::CTAHistory(std::string name)
    : eventName(std::move(name)),
      totalImpressions(KeyValueStorage::GetValue<int>(ImpressionProfileID + eventName, 0)),
      totalConversions(KeyValueStorage::GetValue<int>(ConversionProfileID + eventName, 0)) {}

// The session count lives only in memory, while the total is stored at once.
void CTAHistory::IncrementViews() {
    ++numImpressionsThisSession;
    ++totalImpressions;
    lastImpressionTime = engine::Time::UnscaledNow();
    KeyValueStorage::SetValue(ImpressionProfileID + eventName, totalImpressions);
}

void CTAHistory::IncrementConversions() {
    ++totalConversions;
    KeyValueStorage::SetValue(ConversionProfileID + eventName, totalConversions);
}

// Storage is read only when a name is first used in a run. After that the copy in memory leads,
// and each increment overwrites the stored total.
CTAHistory& CTAAnalyticGenerator::GetHistory(std::string_view name) {
    auto& histories = engine::Global<Histories>().byName;
    if (const auto found = histories.find(name); found != histories.end()) {
        return found->second;
    }
    return histories.emplace(std::string(name), CTAHistory(std::string(name))).first->second;
}

void CTAAnalyticGenerator::GenerateCTAAnalyticEvent(std::string_view name, CountType type, CTACategory category,
                                                    std::string_view subcategory) {
    Vorlan::ZVKLog::Debug("Debug Message for CTA Analytic Event. Name: {0}. Type: {1}. Category: {2}. Subcategory: {3}",
                          name, ToString(type), ToString(category), subcategory);
    GenerateCTAAnalyticEventInternal(name, type, ToString(category), subcategory);
}

void CTAAnalyticGenerator::GenerateCTAAnalyticEventInternal(std::string_view name, CountType type,
                                                            std::string_view category, std::string_view subcategory) {
    // The event carries the counts from before itself. The first impression of a new name reports
    // 0 and leaves 1 behind, and the second reports 1.
    CTAHistory& history = GetHistory(name);
    Vorlan::AnalyticEvent event("CTA Event");
    event.AddString("ImpressionName", name).AddString("CountType", ToString(type)).AddString("CTA_Category", category);
    // Without a subcategory the field is left out rather than sent empty.
    if (!subcategory.empty()) {
        event.AddString("CTA_SubCategory", subcategory);
    }
    event.AddInt("ImpressionsThisSession", history.numImpressionsThisSession)
        .AddString("SecondsIntoSession",
                   Format(Culture::Device(), "{0}", static_cast<float>(engine::Time::UnscaledNow())))
        .AddInt("ov:ImpressionCount", history.totalImpressions)
        .AddInt("ov:ConversionCount", history.totalConversions);
    TrackingHelper::AddOveralls(event);
    event.Send();
    // Raised after sending, so the event does not count itself. Any type other than Conversion
    // counts as an impression.
    if (type == CountType::Conversion) {
        history.IncrementConversions();
    } else {
        history.IncrementViews();
    }
}

void CTAAnalyticGenerator::CourierAlertEvent(CountType type) {
    Send("Courier_alert", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::SendCourierEvent(CountType type) {
    Send("Courier_To_Popup", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::SendIVIPopupEvent(CountType type) {
    Send("Courier_Popup_To_IVI", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::SendIVICompletionEvent(CountType type) {
    Send("Courier_IVI_Completion", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::CourierPopupIVIEvent(CountType type, PresentDefinition::IVISpellType spellType,
                                                bool isCompleted) {
    const std::string_view text = SpellTypeText(spellType);
    // The two patterns differ in more than the ending. TapDamageDefense gives
    // "Courier_popup_IVI_TapBonus_Raid_Completion" when completed and
    // "Courier_popup_to_IVI_TapBonus_Raid" otherwise.
    Send(isCompleted ? Format("Courier_popup_IVI_{0}_Completion", text) : Format("Courier_popup_to_IVI_{0}", text),
         type, CTACategory::IVI, PREMIUM);
}

// Uses the same name that CourierPopupIVIEvent builds for TapDamageOffense when not completed, so
// both add to one history.
void CTAAnalyticGenerator::CourierPopupIVITapBonusShowdownEvent(CountType type) {
    Send("Courier_popup_to_IVI_TapBonus_Showdown", type, CTACategory::IVI, PREMIUM);
}

// Likewise shares its history with the completed TapDamageOffense event of CourierPopupIVIEvent.
void CTAAnalyticGenerator::CourierPopupIVITapBonusShowdownCompletionEvent(CountType type) {
    Send("Courier_popup_IVI_TapBonus_Showdown_Completion", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::SendWheelIVIEvent(CountType type) {
    Send("Wheel_to_IVI", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelCompletionEvent(CountType type) {
    Send("Wheel_IVI_Completion", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelRespinEvent(CountType type) {
    Send("Wheel_to_IVI_respin", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelRespinCompletionEvent(CountType type) {
    Send("Wheel_IVI_respin_Completion", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelRespinCompletionMultiplierEvent(CountType type, int multiplier) {
    // Each multiplier has its own name and so its own counts: 3 gives
    // "Wheel_IVI_Completion_respin_3x". These are apart from the plain respin completion, whose
    // words come in another order.
    Send(Format("Wheel_IVI_Completion_respin_{0}x", multiplier), type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelExtendEvent(CountType type) {
    Send("Wheel_to_IVI_extend_multiplier", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelExtendCompletionEvent(CountType type) {
    Send("Wheel_IVI_Completion_extend_multiplier", type, CTACategory::IVI, GACHA);
}

// The maxed variants have names of their own, so they do not add to the counts of the ordinary
// extend events.
void CTAAnalyticGenerator::SendWheelExtendMaxedEvent(CountType type) {
    Send("Wheel_to_IVI_extend_multiplier_maxed", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendWheelExtendCompletionMaxedEvent(CountType type) {
    Send("Wheel_IVI_Completion_extend_multiplier_maxed", type, CTACategory::IVI, GACHA);
}

void CTAAnalyticGenerator::SendDoublerGoldIVIEvent(CountType type) {
    Send("Doubler_gold_to_IVI", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::SendDoublerGoldIVICompletionEvent(CountType type) {
    Send("Doubler_gold_to_IVI_completion", type, CTACategory::IVI, PREMIUM);
}

void CTAAnalyticGenerator::SendDailyLoginCollectEvent(CountType type) {
    Send("DailyLogin_Popup_To_Collect", type, CTACategory::FeatureConsumption, "DailyLogin");
}

void CTAAnalyticGenerator::SendMissionsCollectEvent(CountType type) {
    Send("Missions_Popup_To_Collect", type, CTACategory::FeatureConsumption, "Missions");
}

void CTAAnalyticGenerator::SendLimitedTimeOfferEvent(std::string_view origin, std::string_view product,
                                                     std::string_view subcategory, CountType type) {
    // Origin "Shop" with product "Gems" gives "Shop_Gems", and with no product just "Shop",
    // without a trailing underscore.
    Send(product.empty() ? std::string(origin) : Format("{0}_{1}", origin, product), type, CTACategory::IAP,
         subcategory);
}

void CTAAnalyticGenerator::SendSubscriptionEvent(CTACategory category, SubscriptionSubCategory subcategory,
                                                 CountType type) {
    // Relies on the order of the enum: the categories for subscriptions must stand at or after the
    // minimum. A lower one is logged, and nothing is sent or counted.
    if (category < MIN_SUBSCRIPTION_CATEGORY) {
        Vorlan::ZVKLog::Error("Invalid CTACategory for subscription event: {0}", ToString(category));
        return;
    }
    // Every subscription event goes out under one name, so the counts are shared across categories
    // and subcategories, which appear only as fields of the event.
    Send(SubscriptionImpressionName, type, category, ToString(subcategory));
}

// The strings are the names by which fields and the action are found from outside the class, so
// renaming a member is harmless but changing a string breaks whatever uses it.
void CTAEventButton::Describe(engine::Type<CTAEventButton>& type) {
    type.Field("eventName", &CTAEventButton::m_eventName)
        .Field("category", &CTAEventButton::m_category)
        .Field("subCategory", &CTAEventButton::m_subCategory)
        .Field("recordImpressions", &CTAEventButton::m_recordImpressions)
        .Field("recordConversions", &CTAEventButton::m_recordConversions)
        .Action("OnInput", &CTAEventButton::OnInput);
}

void CTAEventButton::LaunchAnalyticEvent(CountType type) {
    CTAAnalyticGenerator::GenerateCTAAnalyticEvent(m_eventName, type, m_category, m_subCategory);
}

// Reached by name through the "OnInput" action. Each call counts as a conversion, with no check
// for repeats.
void CTAEventButton::OnInput() {
    if (m_recordConversions) {
        LaunchAnalyticEvent(CountType::Conversion);
    }
}

void CTAEventButton::OnStart() {
    // Independent of m_recordConversions: a button may record either kind, both or neither. The
    // impression is sent at the start, whether or not input ever follows.
    if (m_recordImpressions) {
        LaunchAnalyticEvent(CountType::Impression);
    }
}

} // namespace vusk::game
