/*
 * Fills an offer, works out its times and turns it into JSON and back. The loading methods set
 * fields from ready-made values, and SetEndTime writes the end as a date and as a numeric stamp
 * together. Only the stamp goes into the JSON, and FromJson derives the date from it. Expiry and
 * remaining time are computed against the server's clock at each call, so nothing in the offer
 * changes when it runs out. The JSON helpers work in pairs, a writer and a reader for each part of
 * the definition.
 */
#include "game/offers/LimitedTimeOffer.h"

#include "base/Format.h"
#include "base/Json.h"
#include "game/app/time/ZVKTime.h"
#include "vorlan/tessix/services/TimeService.h"

#include <charconv>

namespace vusk::game {
namespace {

using Definition = LimitedTimeOfferDefinition;

// A missing value and one that is not a string both read as an empty text, so absence and
// emptiness look alike after loading.
std::string Text(const JsonValue& value) {
    return value.AsString().value_or("");
}

// The fallback covers a missing or non-integer value. An integer is cast as it stands, so the
// enums' numbers are part of the saved form: renumbering an enum changes what older JSON means.
template <NamedEnum E>
E EnumOf(const JsonValue& value, E fallback) {
    return value.AsInt() ? static_cast<E>(*value.AsInt()) : fallback;
}

// The keys have to match those in EventFromJson. A key renamed on one side alone raises no error;
// the reader just takes its default.
JsonValue EventToJson(const Definition::EventInfo& event) {
    JsonObject json;
    json["EventLength"] = JsonValue(event.EventLength);
    json["VersionMin"] = JsonValue(static_cast<int>(event.VersionMin));
    json["VersionMax"] = JsonValue(static_cast<int>(event.VersionMax));
    json["RewardType"] = JsonValue(static_cast<int>(event.RewardType));
    json["RewardID"] = JsonValue(event.RewardID);
    json["EventHeaderKey"] = JsonValue(event.EventHeaderKey);
    json["PopupID"] = JsonValue(event.PopupID);
    json["StoreSectionID"] = JsonValue(event.StoreSectionID);
    json["IconID"] = JsonValue(event.IconID);
    return JsonValue(std::move(json));
}

// Anything but an object gives a null pointer, which mirrors ToJson: an offer without event data
// is written with a null in this place. Inside an object, a missing field takes its default
// instead of rejecting the whole part.
std::shared_ptr<const Definition::EventInfo> EventFromJson(const JsonValue& json) {
    if (!json.AsObject()) {
        return nullptr;
    }
    auto event = std::make_shared<Definition::EventInfo>();
    event->EventLength = json["EventLength"].AsInt().value_or(0);
    event->VersionMin = EnumOf(json["VersionMin"], Versions::ALL);
    event->VersionMax = EnumOf(json["VersionMax"], Versions::ALL);
    event->RewardType = EnumOf(json["RewardType"], LimitedTimeOfferType::All);
    event->RewardID = Text(json["RewardID"]);
    event->EventHeaderKey = Text(json["EventHeaderKey"]);
    event->PopupID = Text(json["PopupID"]);
    event->StoreSectionID = Text(json["StoreSectionID"]);
    event->IconID = Text(json["IconID"]);
    return event;
}

JsonValue BundleToJson(const Definition::BundleData& bundle) {
    JsonObject json;
    json["IsUsed"] = JsonValue(bundle.IsUsed);
    json["ChestID"] = JsonValue(bundle.ChestID);
    json["BundleHeaderKey"] = JsonValue(bundle.BundleHeaderKey);
    json["PopupID"] = JsonValue(bundle.PopupID);
    json["StoreSectionID"] = JsonValue(bundle.StoreSectionID);
    json["IconID"] = JsonValue(bundle.IconID);
    return JsonValue(std::move(json));
}

std::shared_ptr<const Definition::BundleData> BundleFromJson(const JsonValue& json) {
    if (!json.AsObject()) {
        return nullptr;
    }
    auto bundle = std::make_shared<Definition::BundleData>();
    // Unlike the other flags read in this file, a missing one counts as true, so a bundle stored
    // without it reads as used.
    bundle->IsUsed = json["IsUsed"].AsBool().value_or(true);
    bundle->ChestID = Text(json["ChestID"]);
    bundle->BundleHeaderKey = Text(json["BundleHeaderKey"]);
    bundle->PopupID = Text(json["PopupID"]);
    bundle->StoreSectionID = Text(json["StoreSectionID"]);
    bundle->IconID = Text(json["IconID"]);
    return bundle;
}

JsonValue FomoToJson(const Definition::FomoData& fomo) {
    JsonObject json;
    json["OverrideType"] = JsonValue(static_cast<int>(fomo.OverrideType));
    json["CommonCardType"] = JsonValue(static_cast<int>(fomo.CommonCardType));
    json["RareCardType"] = JsonValue(static_cast<int>(fomo.RareCardType));
    json["EpicCardType"] = JsonValue(static_cast<int>(fomo.EpicCardType));
    json["CommonCardID"] = JsonValue(fomo.CommonCardID);
    json["RareCardID"] = JsonValue(fomo.RareCardID);
    json["EpicCardID"] = JsonValue(fomo.EpicCardID);
    return JsonValue(std::move(json));
}

std::shared_ptr<const Definition::FomoData> FomoFromJson(const JsonValue& json) {
    if (!json.AsObject()) {
        return nullptr;
    }
    auto fomo = std::make_shared<Definition::FomoData>();
    // Without an override type the part reads as Normal, and each card type falls back to All by
    // itself, so a partly filled object still loads.
    fomo->OverrideType = EnumOf(json["OverrideType"], FomoOverrideType::Normal);
    fomo->CommonCardType = EnumOf(json["CommonCardType"], LimitedTimeOfferType::All);
    fomo->RareCardType = EnumOf(json["RareCardType"], LimitedTimeOfferType::All);
    fomo->EpicCardType = EnumOf(json["EpicCardType"], LimitedTimeOfferType::All);
    fomo->CommonCardID = Text(json["CommonCardID"]);
    fomo->RareCardID = Text(json["RareCardID"]);
    fomo->EpicCardID = Text(json["EpicCardID"]);
    return fomo;
}

} // namespace

DateTime OfferServerNow() {
    return Vorlan::Tessix::Services::TimeService::Current().ComputedCurrentServerTime();
}

// Overwrites every field, so a reused offer keeps nothing from before. The definition's parts are
// held through shared pointers and may be null; StartTime and ToJson test for that. Returning the
// offer itself lets the call be chained onto a new one.
LimitedTimeOffer& LimitedTimeOffer::Load(std::string productId, std::string productCategory, std::string eventID,
                                         std::string guid, DateTime endTime, bool consumable, int daysPast,
                                         std::optional<std::string> bundleName, int leaderboardIndex,
                                         PurchaseState purchasedState, PopupDisplayFrequency displayFrequency,
                                         std::shared_ptr<const EventInfo> eventData,
                                         std::shared_ptr<const Bundle> bundleData, std::shared_ptr<const Fomo> fomoData,
                                         std::shared_ptr<const LeaderboardReward> leaderboardData) {
    m_productId = std::move(productId);
    m_productCategory = std::move(productCategory);
    m_eventID = std::move(eventID);
    m_guid = std::move(guid);
    SetEndTime(endTime);
    m_consumable = consumable;
    m_daysPast = daysPast;
    m_bundleName = std::move(bundleName);
    m_leaderboardIndex = leaderboardIndex;
    m_purchasedState = purchasedState;
    m_displayFrequency = displayFrequency;
    m_eventData = std::move(eventData);
    m_bundleData = std::move(bundleData);
    m_fomoData = std::move(fomoData);
    m_leaderboardData = std::move(leaderboardData);
    m_isTracked = true;
    return *this;
}

// Fields not named here, such as the product and the bundle, keep what they held, which for a new
// offer is their defaults.
LimitedTimeOffer& LimitedTimeOffer::LoadForReward(std::string eventID, std::shared_ptr<const EventInfo> eventData,
                                                  DateTime endTime) {
    m_eventID = std::move(eventID);
    m_eventData = std::move(eventData);
    SetEndTime(endTime);
    m_isTracked = true;
    return *this;
}

// The end date and its stamp are not touched, so expiry and remaining time tell nothing about an
// offer filled only by this call.
LimitedTimeOffer& LimitedTimeOffer::LoadForRewardUntracked(std::string eventID,
                                                           std::shared_ptr<const EventInfo> eventData) {
    m_eventID = std::move(eventID);
    m_eventData = std::move(eventData);
    m_isTracked = false;
    return *this;
}

// The two forms serve different readers: the expiry and start methods use the date, ToJson the
// stamp. Setting one without the other would make a reloaded offer end at a different time.
void LimitedTimeOffer::SetEndTime(DateTime time) {
    m_endTime = time;
    m_endTimeStamp = ZVKTime::ToTimestamp(time);
}

// MaxValue marks an offer without an end, and counting back from it would give a meaningless
// start. Otherwise an event length of 3 with an end on 10 June at 00:00 gives a start on 7 June at
// 00:00. Without event data the length is 0 and the start equals the end.
DateTime LimitedTimeOffer::StartTime() const {
    if (m_endTime == DateTime::MaxValue()) {
        return DateTime::MinValue();
    }
    const int days = m_eventData ? m_eventData->EventLength : 0;
    return m_endTime - TimeSpan::FromMinutes(days * ZVKTime::MINUTES_PER_DAY);
}

double LimitedTimeOffer::SecondsRemaining() const {
    return (m_endTime - OfferServerNow()).TotalSeconds();
}

// The comparison is strict: at the exact end SecondsRemaining is 0 and the offer still counts as
// live.
bool LimitedTimeOffer::IsExpired() const {
    return OfferServerNow() > m_endTime;
}

// 7 March 2024 becomes "240307" and then 240307. A leading zero is lost in the number: the same
// day in 2005 gives 50307.
int LimitedTimeOffer::GetTrackingFunnelVersionOverride(DateTime eventDate) {
    const std::string text = eventDate.ToString("yyMMdd");
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be consumed as digits; a partial parse gives 0 rather than a truncated
    // date.
    return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

// Event "Spring" with bundle "Gold" gives "Spring_Gold".
std::string LimitedTimeOffer::GetCTAEventImpressionName(std::string_view eventID, std::string_view bundleName) {
    return Format("{0}_{1}", eventID, bundleName);
}

std::string LimitedTimeOffer::ToJson() const {
    JsonObject json;
    json["m_productId"] = JsonValue(m_productId);
    json["m_eventID"] = JsonValue(m_eventID);
    json["m_guid"] = JsonValue(m_guid);
    json["m_productCategory"] = JsonValue(m_productCategory);
    json["m_endTimeStamp"] = JsonValue(m_endTimeStamp);
    JsonObject state;
    state["Purchased"] = JsonValue(m_purchasedState.Purchased);
    state["LastPurchasedBundleIndex"] = JsonValue(m_purchasedState.LastPurchasedBundleIndex);
    json["m_purchasedState"] = JsonValue(std::move(state));
    json["m_consumable"] = JsonValue(m_consumable);
    json["m_daysPast"] = JsonValue(m_daysPast);
    // No bundle name is written as null, which AsString reads back as none, so absence survives
    // the round trip here, unlike in the plain texts.
    json["m_bundleName"] = m_bundleName ? JsonValue(*m_bundleName) : JsonValue();
    json["m_leaderboardIndex"] = JsonValue(m_leaderboardIndex);
    json["m_displayFrequency"] = JsonValue(static_cast<int>(m_displayFrequency));
    json["m_eventData"] = m_eventData ? EventToJson(*m_eventData) : JsonValue();
    json["m_bundleData"] = m_bundleData ? BundleToJson(*m_bundleData) : JsonValue();
    json["m_fomoData"] = m_fomoData ? FomoToJson(*m_fomoData) : JsonValue();
    json["m_isTracked"] = JsonValue(m_isTracked);
    return JSON::Serialise(JsonValue(std::move(json)));
}

// Only a text without an object is rejected; a missing field takes a default. An absent purchase
// state reads as not purchased with index -1, and an absent frequency as Never. The leaderboard
// index is restored but its data stays null, so HasTournamentRewards is false on a reloaded offer.
std::shared_ptr<LimitedTimeOffer> LimitedTimeOffer::FromJson(std::string_view text) {
    const JsonValue json = JSON::Deserialise(text);
    if (!json.AsObject()) {
        return nullptr;
    }
    auto offer = std::make_shared<LimitedTimeOffer>();
    offer->m_productId = Text(json["m_productId"]);
    offer->m_eventID = Text(json["m_eventID"]);
    offer->m_guid = Text(json["m_guid"]);
    offer->m_productCategory = Text(json["m_productCategory"]);
    const JsonValue& state = json["m_purchasedState"];
    offer->m_purchasedState = PurchaseState(state["Purchased"].AsBool().value_or(false),
                                            state["LastPurchasedBundleIndex"].AsInt().value_or(-1));
    offer->m_consumable = json["m_consumable"].AsBool().value_or(false);
    offer->m_daysPast = json["m_daysPast"].AsInt().value_or(0);
    offer->m_bundleName = json["m_bundleName"].AsString();
    offer->m_leaderboardIndex = json["m_leaderboardIndex"].AsInt().value_or(-1);
    offer->m_displayFrequency = EnumOf(json["m_displayFrequency"], PopupDisplayFrequency::Never);
    offer->m_eventData = EventFromJson(json["m_eventData"]);
    offer->m_bundleData = BundleFromJson(json["m_bundleData"]);
    offer->m_fomoData = FomoFromJson(json["m_fomoData"]);
    offer->m_isTracked = json["m_isTracked"].AsBool().value_or(false);
    // A date has no JSON form: the end follows from its stamp.
    offer->SetEndTime(ZVKTime::ToDateTime(json["m_endTimeStamp"].AsDouble().value_or(0)));
    return offer;
}

// An offer without a purchase option prints "none" in the bundle's place.
std::string LimitedTimeOffer::ToString() const {
    return Format("{0} ({1}, bundle {2}, ends {3})", m_productId, m_eventID, m_bundleName.value_or("none"),
                  m_endTime.ToString("s"));
}

} // namespace vusk::game
