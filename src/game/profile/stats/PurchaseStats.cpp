/*
 * Keeps the player's purchases in groups that share product, purchasing option and price, with one
 * time stamp for each purchase in a group. A completed transaction becomes a record with a single
 * stamp, which is merged into its group or appended as a new one, and a save is queued. Saving
 * writes each group as JSON text in a list, and loading rebuilds the groups before it folds in
 * what still lies under an older key. The number of stamps is the purchase count, so a path that
 * adds a purchase must add exactly one stamp.
 */
#include "game/profile/stats/PurchaseStats.h"

#include "base/Json.h"
#include "game/app/time/ZVKTime.h"
#include "game/profile/Profile.h"
#include "game/store/PurchaseManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"

namespace vusk::game {

using namespace Vorlan;
using PurchaseInfo = PurchaseStats::PurchaseInfo;

namespace {

// Holds a list of JSON texts, whereas the older key below holds a dictionary keyed by product
// identifier, so the two need different readers.
constexpr std::string_view PROFILE_KEY = "LifetimeStats.ps";
constexpr std::string_view PROFILE_KEY_OLD = "LifetimeStats.PurchaseStats";

// The member names are the stored format and must match those in FromJson; after a rename,
// existing records would read as defaults.
std::string ToJson(const PurchaseInfo& info) {
    JsonObject record;
    record["Identifier"] = info.Identifier;
    record["PurchasingName"] = info.PurchasingName;
    record["PurchaseCost"] = info.PurchaseCost;
    record["PurchasedTimeStamps"] = JsonArray(info.PurchasedTimeStamps.begin(), info.PurchasedTimeStamps.end());
    return JSON::Serialise(record);
}

PurchaseInfo FromJson(const std::string& text) {
    const JsonValue record = JSON::Deserialise(text);
    // Only the outer shape is strict. A missing or mistyped name reads as empty and a price as 0,
    // but text that is no object throws out of LoadProfile.
    if (!record.AsObject()) {
        throw std::runtime_error("A purchase record is not a JSON object");
    }
    PurchaseInfo info{record["Identifier"].AsString().value_or(""), record["PurchasingName"].AsString().value_or(""),
                      record["PurchaseCost"].AsDouble().value_or(0)};
    if (const JsonArray* stamps = record["PurchasedTimeStamps"].AsArray()) {
        for (const JsonValue& stamp : *stamps) {
            // An unreadable stamp is kept as 0 rather than dropped, since dropping it would lower
            // the purchase count.
            info.PurchasedTimeStamps.push_back(stamp.AsDouble().value_or(0));
        }
    }
    return info;
}

// Leaves the stamps out, as they differ within a group. The price is part of the key: two
// purchases at 5 and one at 6 of the same product make two groups, with counts of 2 and 1.
bool Compare(const PurchaseInfo& a, const PurchaseInfo& b) {
    return a.Identifier == b.Identifier && a.PurchasingName == b.PurchasingName && a.PurchaseCost == b.PurchaseCost;
}

const Purchasing* OrDefault(const StoreProduct& product, const Purchasing* purchasing) {
    return purchasing ? purchasing : product.DefaultPurchaseInformation();
}

} // namespace

double PurchaseStats::GetPrice(const StoreProduct& product, const Purchasing* purchasing) {
    purchasing = OrDefault(product, purchasing);
    // A missing price is logged and counted as 0 instead of failing, so the purchase itself is
    // still recorded.
    if (purchasing && purchasing->Price()) {
        return purchasing->Price()->ToDouble();
    }
    ZVKLog::Error("Could not find IAPStoreDefinition for StoreProduct {0}.{1}", product.Identifier,
                  purchasing ? purchasing->Name : "null");
    return 0;
}

PurchaseInfo PurchaseStats::CreatePurchaseInfo(const StoreProduct& product, const Purchasing* purchasing) {
    // Resolved here as well as in GetPrice, because the name must come from the same option as the
    // price.
    purchasing = OrDefault(product, purchasing);
    return {product.Identifier,
            purchasing ? purchasing->Name : "",
            GetPrice(product, purchasing),
            {ZVKTime::UtcNowTimestamp()}};
}

double PurchaseStats::AverageSpendings() const {
    double spent = 0;
    int count = 0;
    for (const PurchaseInfo& info : m_purchaseStats) {
        spent += info.PurchaseCost * info.PurchaseCount();
        count += info.PurchaseCount();
    }
    // Weighted by purchase count: two purchases at 5 and one at 20 give 30 / 3 = 10. With no
    // purchases the divisor is 1, so the result is 0 and not a division by zero.
    return spent / std::max(1, count);
}

void PurchaseStats::Initialise() {
    PurchaseManager::TransactionCompleted().Add(this, &PurchaseStats::OnPurchaseMade);
}

void PurchaseStats::Shutdown() {
    // Undoes Initialise, so that no later transaction is delivered to this object.
    PurchaseManager::TransactionCompleted().RemoveAll(this);
}

void PurchaseStats::OnPurchaseMade(const StoreProduct& product, const Purchasing* purchasing) {
    const PurchaseInfo purchase = CreatePurchaseInfo(product, purchasing);
    bool isKnown = false;
    for (PurchaseInfo& info : m_purchaseStats) {
        if (Compare(info, purchase)) {
            info.PurchasedTimeStamps.push_back(ZVKTime::UtcNowTimestamp());
            isKnown = true;
        }
    }
    if (!isKnown) {
        // The new record already carries its one stamp, so it is appended as it is.
        m_purchaseStats.push_back(purchase);
    }
    Profile::Instance()->QueueSave(this);
}

void PurchaseStats::SaveProfile() {
    std::vector<Value> records;
    // Each record becomes a text value, the type that LoadProfile asks for when it reads the list
    // back.
    std::ranges::transform(m_purchaseStats, std::back_inserter(records), ToJson);
    KeyValueStorage::SetList(PROFILE_KEY, std::move(records));
}

void PurchaseStats::LoadProfile() {
    // Without this a second load would append the stored groups to those already in memory.
    m_purchaseStats.clear();
    if (const auto records = KeyValueStorage::TryGetKeyValue<ListValue>(PROFILE_KEY)) {
        for (const Value& record : *records) {
            m_purchaseStats.push_back(FromJson(record.As<std::string>()));
        }
    }
    // Comes after the current records are read, so that old purchases can join the groups they
    // match.
    CarryOverOldPurchases();
}

void PurchaseStats::CarryOverOldPurchases() {
    const auto old = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY_OLD);
    if (!old) {
        return;
    }
    const auto& products = StoreManager::Instance()->Products();
    // Walks a copy of the members, because the loop removes entries from the dictionary itself.
    for (const auto& [assetName, ignoredCount] : DictionaryValue::Members(old->begin(), old->end())) {
        const auto product = std::ranges::find_if(
            products, [&](const std::shared_ptr<StoreProduct>& known) { return known->Identifier == assetName; });
        if (product == products.end()) {
            // An entry whose product is not in the store's list stays under the old key, and a
            // later load tries it again.
            continue;
        }
        const PurchaseInfo purchase = CreatePurchaseInfo(**product, nullptr);
        const auto known =
            std::ranges::find_if(m_purchaseStats, [&](const auto& info) { return Compare(info, purchase); });
        if (known != m_purchaseStats.end()) {
            known->PurchasedTimeStamps.push_back(0);
        } else {
            m_purchaseStats.push_back(purchase);
        }
        // Moved rather than copied, or every load would count it again.
        SaveProfile();
        // Removed only after the save, so the purchase is held under at least one of the two keys
        // throughout.
        old->Remove(assetName);
    }
}

} // namespace vusk::game
