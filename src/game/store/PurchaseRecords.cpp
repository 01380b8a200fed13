// What the purchase flow keeps across runs (the offer records, the subscription purchase states, the discount ladder)
// and what it reports of each purchase that it accepts.
#include "game/store/PurchaseManager.h"

#include "base/Format.h"
#include "base/Json.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/inbox/InboxMessage.h"
#include "game/offers/LimitedTimeOffer.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/SubscriptionManager.h"
#include "game/rewards/chests/Chest.h"
#include "game/rewards/chests/ChestManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"

#include <charconv>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::StoreManager;
using Vorlan::ZVKLog;

// Records.

void PurchaseManager::AddRecentEventPurchase(const std::string& productId, const std::string& bundleName,
                                             const std::string& eventId, const std::string& chestId) {
    // Product and bundle together form the key, so "GemPack1" with bundle "default" gives
    // "GemPack1:default" and two bundles of one product keep separate records. The getter and the
    // remover build their key through the same function; a change to the format would also orphan
    // the records already in a save, because the key itself is stored.
    const std::string key = CreateRecentEventPurchaseKey(productId, bundleName);
    // A record is kept past a failed or turned-down purchase so that a late delivery still brings its chest; the same
    // offer's chest bought again is that purchase tried again. Only a record of another offer or chest is a duplicate.
    const auto existing = m_recentEventPurchases.find(key);
    // With event A and chest C on record, adding A and C again passes silently, while A with chest
    // D, or event B with chest C, is reported.
    if (existing != m_recentEventPurchases.end() &&
        (existing->second.EventId != eventId || existing->second.ChestId != chestId)) {
        CrashlyticsCustomExceptionLogging::Report(
            "PurchaseDuplicateProductException",
            Format("You shouldn't be able to purchase this again: {0}. It has already been purchased. The existing "
                   "product is tied to: {1}",
                   key, eventId));
    }
    // The newer record wins even after a report: the report does not stop the purchase, and the
    // previous event and chest for this key are lost. The change is in memory only until
    // SaveProfile runs.
    m_recentEventPurchases[key] = {eventId, chestId};
    // This pair is not among the values that SaveProfile writes, so it does not outlive the run.
    m_mostRecentPurchase = {productId, bundleName};
}

// Depends on the record that AddRecentEventPurchase made: without one for this product and bundle
// the result is null, and GetChestFromRecentOffer then turns to the current offer instead.
std::shared_ptr<const LimitedTimeOffer>
PurchaseManager::GetRecentLimitedOffer(const Vorlan::Transaction& transaction) const {
    const StoreProductRef& product = transaction.Product();
    const RecentEventPurchase* recent =
        product ? GetRecentEventPurchase(product->Identifier, transaction.BundleName()) : nullptr;
    const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
    const auto definition = recent && offers && offers->Database()
                                ? offers->Database()->GetDefinitionByStringId(recent->EventId, true)
                                : nullptr;
    // A definition is found only when the product, its record, the offer manager and its database
    // were all there, so this one check covers each pointer that is dereferenced below.
    if (!definition) {
        return nullptr;
    }
    auto offer = std::make_shared<LimitedTimeOffer>();
    offer->LoadForRewardUntracked(recent->EventId, definition->EventData());
    // The bundle is looked up with the recorded event's identifier, whereas GetCurrentLimitedOffer
    // passes null. A definition that no longer has the bundle yields null, and the offer just
    // built is dropped.
    if (!offers->GetBundleData(product->Identifier, transaction.BundleName(), &recent->EventId)) {
        ZVKLog::Error("No bundle of event {0} for {1}, {2}", recent->EventId, product->Identifier,
                      transaction.BundleName());
        return nullptr;
    }
    return offer;
}

std::shared_ptr<const LimitedTimeOffer>
PurchaseManager::GetCurrentLimitedOffer(const Vorlan::Transaction& transaction) const {
    const StoreProductRef& product = transaction.Product();
    const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
    if (!product || !offers) {
        return nullptr;
    }
    // The lookup goes by product alone, so an offer that is found may not be the one the purchase
    // began under; the bundle check that follows rejects it when it does not sell the bundle that
    // was bought.
    auto offer = offers->GetOfferByProductID(product->Identifier);
    if (!offer || !offers->GetBundleData(product->Identifier, transaction.BundleName(), nullptr)) {
        ZVKLog::Error(offer ? "The offer of {0} has no bundle {1}" : "The offer of {0} has ended ({1})",
                      product->Identifier, transaction.BundleName());
        return nullptr;
    }
    return offer;
}

// Prefers the offer on record, since that is what the player was shown when paying, and uses the
// current offer only when the record gives no offer. Null means that neither produced a chest, so
// callers must check the result.
std::shared_ptr<Chest> PurchaseManager::GetChestFromRecentOffer(const Vorlan::Transaction& transaction) const {
    const StoreProductRef& product = transaction.Product();
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (!product || !chests) {
        return nullptr;
    }
    std::shared_ptr<Chest> chest;
    // The choice between the two sources is made on the offer, not on the chest: if the recorded
    // offer is rebuilt but MakeChest returns null for its chest, the current offer is not tried
    // and the result is null.
    if (auto offer = GetRecentLimitedOffer(transaction)) {
        chest =
            chests->MakeChest(GetChestIdFromRecentEventPurchase(product->Identifier, transaction.BundleName()), false);
        if (chest) {
            // The chest is handed the offer because no other owner is kept here: the rebuilt offer
            // is a local that would otherwise be destroyed when this function returns.
            chest->KeepOffer(std::move(offer));
        }
    } else if (auto current = GetCurrentLimitedOffer(transaction)) {
        // The manager needs no null check here, because GetCurrentLimitedOffer returns an offer
        // only after finding the manager. The chest comes from the bundle itself, as there is no
        // usable record to name it.
        const auto bundle = ManagerCollection::Get<LimitedTimeOfferManager>()->GetBundleData(
            product->Identifier, transaction.BundleName(), nullptr);
        chest = bundle ? chests->MakeChest(bundle->ChestID, false) : nullptr;
        if (chest) {
            chest->KeepOffer(std::move(current));
        }
    }
    return chest;
}

// The pointer leads into the map. It survives additions of other records, but
// RemoveRecentEventPurchase for the same key and LoadProfile, which clears the map, both leave it
// dangling.
const PurchaseManager::RecentEventPurchase*
PurchaseManager::GetRecentEventPurchase(const std::string& productId, const std::string& bundleName) const {
    const auto found = m_recentEventPurchases.find(CreateRecentEventPurchaseKey(productId, bundleName));
    return found == m_recentEventPurchases.end() ? nullptr : &found->second;
}

std::string PurchaseManager::GetChestIdFromRecentEventPurchase(const std::string& productId,
                                                               const std::string& bundleName) const {
    const RecentEventPurchase* recent = GetRecentEventPurchase(productId, bundleName);
    // An empty result can mean either no record or a record whose chest identifier is empty, as
    // LoadProfile leaves it when the field is missing.
    return recent ? recent->ChestId : std::string();
}

void PurchaseManager::RemoveRecentEventPurchase(const std::string& productId, const std::string& bundleName) {
    m_recentEventPurchases.erase(CreateRecentEventPurchaseKey(productId, bundleName));
}

// None stands for a product without an entry as well as for a stored None. UpdateSubscription
// relies on this to tell a first subscription from a returning one.
PurchaseManager::SubscriptionPurchaseType
PurchaseManager::GetSubscriptionPurchaseState(const std::string& productId) const {
    const auto found = std::ranges::find(m_subscriptionPurchaseStates, productId,
                                         &std::pair<std::string, SubscriptionPurchaseType>::first);
    return found == m_subscriptionPurchaseStates.end() ? SubscriptionPurchaseType::None : found->second;
}

void PurchaseManager::SetSubscriptionPurchaseState(const std::string& productId, SubscriptionPurchaseType type) {
    // Erasing before appending keeps one state per product, which matters because the getter stops
    // at the first match. The identifier passed in must not refer to a string inside this vector,
    // since the erase would move or destroy it before it is copied into the new entry.
    std::erase_if(m_subscriptionPurchaseStates, [&](const auto& state) { return state.first == productId; });
    m_subscriptionPurchaseStates.emplace_back(productId, type);
}

void PurchaseManager::DebugResetPurchaseLadder() {
    m_discountLadderIndex = 0;
    // Saves the whole profile of this manager, not just the ladder, so other changes still in
    // memory are written as well.
    SaveProfile();
}

// Returns whether the product set the ladder, and leaves saving to the caller. "GemPack3Discount"
// with index "2" sets it to 2 and returns true; "GemPack3" returns false and leaves the ladder as
// it was.
bool PurchaseManager::UpdateDiscountLadder(const Vorlan::StoreProduct& product) {
    if (product.Identifier.find("Discount") == std::string::npos) {
        return false;
    }
    const std::string index = product.Property("index").value_or("");
    int value = 0;
    // A missing index arrives as empty text, which fails to parse and puts the ladder at 0, as
    // does a number too large for an int. Parsing stops at the first character that is not a
    // digit, so "2x" counts as 2.
    if (std::from_chars(index.data(), index.data() + index.size(), value).ec != std::errc()) {
        value = 0;
    }
    m_discountLadderIndex = value;
    return true;
}

// Each key is written from its full container, even an empty one. The key names and the JSON field
// names have to match those in LoadProfile, which reads a missing value as a default rather than
// as an error.
void PurchaseManager::SaveProfile() {
    KeyValueStorage::SetDictionary(
        PURCHASE_PROFILE_KEY, Vorlan::DictionaryValue::Members{{"LadderIndex", std::int32_t{m_discountLadderIndex}}});
    Vorlan::DictionaryValue::Members records;
    for (const auto& [key, record] : m_recentEventPurchases) {
        JsonObject object;
        object["m_eventId"] = record.EventId;
        object["m_chestId"] = record.ChestId;
        records.emplace_back(key, JSON::Serialise(JsonValue(std::move(object))));
    }
    KeyValueStorage::SetDictionary(RECENT_EVENT_PURCHASE_PROFILE_KEY, std::move(records));
    std::vector<Vorlan::Value> states;
    for (const auto& [productId, type] : m_subscriptionPurchaseStates) {
        JsonObject object;
        object["ProductID"] = productId;
        // The type is stored as its number, for example 2 for Renewal, so renumbering
        // SubscriptionPurchaseType would change the meaning of existing saves.
        object["Type"] = static_cast<int>(type);
        states.emplace_back(JSON::Serialise(JsonValue(std::move(object))));
    }
    KeyValueStorage::SetList(SUBSCRIPTION_STATES_PROFILE_KEY, std::move(states));
    // WasGranted answers from this set after a restart, so an order left out of the save would
    // look as if it had never been granted.
    KeyValueStorage::SetList(GRANTED_ORDERS_PROFILE_KEY, m_grantedOrders);
}

// Replaces the state in memory rather than merging into it: every container is cleared before its
// key is read, so a profile without that key ends up with an empty container and not with the
// previous profile's entries.
void PurchaseManager::LoadProfile() {
    const auto purchase = KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(PURCHASE_PROFILE_KEY);
    m_discountLadderIndex = purchase ? purchase->Get<std::int32_t>("LadderIndex", 0) : 0;
    m_recentEventPurchases.clear();
    if (const auto records =
            KeyValueStorage::TryGetKeyValue<Vorlan::DictionaryValue>(RECENT_EVENT_PURCHASE_PROFILE_KEY)) {
        for (const auto& [key, value] : *records) {
            const JsonValue record = JSON::Deserialise(value.As<std::string>());
            m_recentEventPurchases[key] = {record["m_eventId"].AsString().value_or(""),
                                           record["m_chestId"].AsString().value_or("")};
        }
    }
    m_subscriptionPurchaseStates.clear();
    if (const auto states = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(SUBSCRIPTION_STATES_PROFILE_KEY)) {
        for (const Vorlan::Value& value : *states) {
            const JsonValue state = JSON::Deserialise(value.As<std::string>());
            const std::string productId = state["ProductID"].AsString().value_or("");
            // A state without a product could not be looked up, so it is dropped. Offer records
            // are treated differently: they keep their key and take empty text for missing fields.
            if (!productId.empty()) {
                m_subscriptionPurchaseStates.emplace_back(
                    productId, static_cast<SubscriptionPurchaseType>(state["Type"].AsInt().value_or(0)));
            }
        }
    }
    m_grantedOrders.clear();
    if (const auto orders = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(GRANTED_ORDERS_PROFILE_KEY)) {
        for (const Vorlan::Value& value : *orders) {
            m_grantedOrders.insert(value.As<std::string>());
        }
    }
}

// Has to run before SendPurchaseAnalytics for the same purchase, because the state set here is
// what the report gives as the subscription type.
void PurchaseManager::UpdateSubscription(const Vorlan::Transaction& transaction) {
    // The period lies inside the signed purchase record, so it is as trustworthy as the purchase itself.
    const JsonValue data = JSON::Deserialise(transaction.Receipt());
    if (!data.AsObject()) {
        ZVKLog::Error("PurchaseManager: the subscription {0} has no purchase data", transaction.ProductIdentifier());
        return;
    }
    const std::string& productId = transaction.Product()->Identifier;
    // The record keeps what the receipt says of the purchase, but not its purchase token: the token stands for the
    // purchase with the billing service, and the save, which is copied to the cloud too, has no use for it.
    JsonObject receipt = *data.AsObject();
    // The token is removed from a copy, so the parsed tree handed over as the last argument below
    // is still complete; only the serialised text lacks it.
    receipt.erase("purchaseToken");
    auto record = Subscription::ConstructFromDataTree(productId, JSON::Serialise(JsonValue(std::move(receipt))), &data);
    const auto subscriptions = ManagerCollection::Get<SubscriptionManager>();
    if (!record || !subscriptions) {
        ZVKLog::Error("PurchaseManager: the subscription {0} could not be recorded", productId);
        return;
    }
    // Read before the switch, since setting the new state replaces the old one. It separates the
    // two kinds of new subscription: with None on record a NewSub becomes FirstTimeSubscription,
    // while with Renewal on record it becomes Reactivation.
    const SubscriptionPurchaseType previous = GetSubscriptionPurchaseState(productId);
    switch (subscriptions->AddSubscription(std::move(record))) {
    case SubscriptionManager::AddSubscriptionResult::RenewExistingSub:
        SetSubscriptionPurchaseState(productId, SubscriptionPurchaseType::Renewal);
        break;
    case SubscriptionManager::AddSubscriptionResult::NewSub:
        SetSubscriptionPurchaseState(productId, previous == SubscriptionPurchaseType::None
                                                    ? SubscriptionPurchaseType::FirstTimeSubscription
                                                    : SubscriptionPurchaseType::Reactivation);
        break;
    case SubscriptionManager::AddSubscriptionResult::ContinueExistingSub:
        // The value stays the same, but the entry moves to the end of the list, and a product that
        // had no entry gains one holding None.
        SetSubscriptionPurchaseState(productId, previous);
        break;
    }
    // Forgets products that the catalogue no longer lists, so the saved list does not keep
    // growing. If such a product came back, its next new subscription would count as a first one.
    std::erase_if(m_subscriptionPurchaseStates, [](const auto& state) {
        return !StoreManager::Instance()->Catalogue().ContainsProduct(state.first);
    });
}

// Analytics.

void PurchaseManager::SendPurchaseAnalytics(const Vorlan::Transaction& transaction,
                                            const PurchaseAnalyticsData& analytics) const {
    const StoreProductRef& product = transaction.Product();
    if (!product) {
        return;
    }
    // Reporting must not disturb the purchase it describes: a standard exception from anything
    // below is logged and goes no further, so the caller carries on.
    try {
        // Products outside offer events take a shorter path that ends in its own return: their
        // tier is reported as "Base" and only they carry a subscription type.
        if (product->Category != "LimitedTimeOfferEvent") {
            if (!analytics.ImpressionName.empty()) {
                CTAAnalyticGenerator::GenerateCTAAnalyticEvent(analytics.ImpressionName,
                                                               CTAAnalyticGenerator::CountType::Conversion,
                                                               analytics.Category, analytics.SubCategory);
            }
            std::optional<std::string> subscriptionType;
            if (product->Subscription) {
                SubscriptionPurchaseType type = GetSubscriptionPurchaseState(product->Identifier);
                // None is reached when no state was set, or when a continued subscription had none
                // before. The report then falls back to a first-time subscription, but the stored
                // state is not changed.
                if (type == SubscriptionPurchaseType::None) {
                    ZVKLog::Error("No subscription purchase state for product: {0}", product->Identifier);
                    type = SubscriptionPurchaseType::FirstTimeSubscription;
                }
                subscriptionType = std::string(ToString(type));
            }
            Tracking::TrackPurchaseAnalytics(transaction, {}, {}, "Base", subscriptionType);
            return;
        }
        const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
        const std::optional<std::string> eventId =
            offers ? offers->ProductIDToEventID(product->Identifier) : std::nullopt;
        const std::string& bundleName = transaction.BundleName();
        std::string details;
        std::string lteId;
        std::string pricingType;
        // A missing event or message leaves the offer fields empty, yet the purchase is still
        // reported below. An event identifier also proves that the manager exists, so the later
        // branches use it unchecked.
        if (!eventId) {
            ZVKLog::Error("No offer event sells product: {0}", product->Identifier);
        } else if (const auto* message = offers->EventIDToInboxMessages().Find(*eventId); !message || !*message) {
            ZVKLog::Error("No offer message for event: {0}", *eventId);
        } else {
            // The expiry is added as six digits for year, month and day, which keeps two runs of
            // the same event apart when they end on different days.
            lteId = *eventId + ";" + (*message)->ExpiryDate().ToString("yyMMdd");
            const auto bundle = offers->GetBundleData(product->Identifier, bundleName, nullptr);
            details = *eventId + "_" + (bundle ? bundle->ChestID : "");
            // Tested before the tiers, so a repeated purchase is reported as "Repeat" whichever
            // bundle was bought.
            if (product->PurchaseCount() > 1) {
                pricingType = "Repeat";
            } else {
                const int baseTier = offers->GetBaseBundleTier(*product);
                const auto& options = product->ProductPurchasing();
                const auto found = std::ranges::find(options, bundleName, &Vorlan::Purchasing::Name);
                // The position in the product's purchasing options serves as the tier. With a base
                // tier of 1, position 1 gives "Base", position 2 gives "Upsell" and position 0
                // leaves the type empty. A bundle that is not listed gets -1, and a base tier of
                // -1 makes any bundle "Base".
                const int position = found == options.end() ? -1 : static_cast<int>(found - options.begin());
                if (baseTier == -1 || baseTier == position) {
                    pricingType = "Base";
                } else if (position > baseTier) {
                    pricingType = "Upsell";
                }
            }
        }
        Tracking::TrackPurchaseAnalytics(transaction, details, lteId, pricingType, std::nullopt);
        // The conversion is sent only when the screen that led here is known. Without an event,
        // the product identifier takes its place in the impression name.
        if (!analytics.PreviousUI.empty()) {
            CTAAnalyticGenerator::SendLimitedTimeOfferEvent(
                analytics.PreviousUI,
                LimitedTimeOffer::GetCTAEventImpressionName(eventId.value_or(product->Identifier), bundleName),
                "Purchase Complete", CTAAnalyticGenerator::CountType::Conversion);
        }
    } catch (const std::exception& exception) {
        ZVKLog::Error("Could not report the purchase of {0}: {1}", product->Identifier, exception.what());
    }
}

} // namespace vusk::game
