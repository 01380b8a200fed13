/*
 * Keeps the player's subscription records in step with the server's time and runs the spells of
 * those that are active. Purchases enter through AddSubscription and stored records through
 * LoadProfile and PostLoadProfile; both paths end in RefreshActiveSubs, which casts or stops
 * spells and sets the shared m_anyActive flag. That refresh does nothing until both the table and
 * the profile are loaded, in whichever order they come. Afterwards UpdateTime watches for periods
 * that begin or end, using m_reported to tell a change from a state already raised.
 */
#include "game/offers/SubscriptionManager.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/device/IPreferences.h"
#include "game/analytics/FunnelData.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/profile/Profile.h"
#include "vorlan/analytics/Analytics.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

// Added at both ends of a period. A stamp can be rounded by up to 64 s, half its 128 s step, so
// even with this minute the held end may come up to 4 s before the real one.
constexpr double GRACE_SECONDS = 60;

/// The row named by the product's "sub_id", and that name ("UNDEFINED" when the product or property is missing).
std::pair<std::shared_ptr<const SubscriptionDefinition>, std::string> FindRow(const SubscriptionDatabase* database,
                                                                              std::string_view productId) {
    std::string subId = "UNDEFINED";
    if (Vorlan::StoreManager::Exists()) {
        if (const auto product = Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(productId)) {
            subId = product->Property("sub_id").value_or("UNDEFINED");
        }
    }
    return {database ? database->GetDefinitionByStringId(subId, false) : nullptr, subId};
}

// The tolerance is relative: for stamps near 1,700,000,000 it is about 1,700 s, so starts less
// than some 28 minutes apart count as equal. The tiny second term lets two zeros compare equal,
// since the test is a strict "less than".
bool ApproximatelyEqual(float a, float b) {
    const float larger = std::max(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) < std::max(1e-6f * larger, std::numeric_limits<float>::denorm_min() * 8);
}

} // namespace

// The record.

std::shared_ptr<Subscription> Subscription::ConstructFromDataTree(std::string productId, std::string receipt,
                                                                  const JsonValue* data) {
    // Anything but a JSON object gives null, which AddSubscription accepts and ignores.
    if (!data || !data->AsObject()) {
        return nullptr;
    }
    auto record = std::make_shared<Subscription>(std::move(productId));
    record->m_receipt = std::move(receipt);
    // Narrowing to float rounds to a multiple of 128 s at present-day values: 1,700,000,100 is
    // held as 1,700,000,128. A missing stamp becomes 0, so a record without an expiry ends in 1970
    // and is not active.
    record->m_startTimeStamp = static_cast<float>((*data)["start_timestamp"].AsDouble().value_or(0));
    record->m_expiryTimeStamp = static_cast<float>((*data)["expiry_timestamp"].AsDouble().value_or(0));
    // A new record starts as processed up to its own start; AddSubscription replaces this with the
    // old record's value when the period is the same.
    record->m_processedTimeStamp = record->m_startTimeStamp;
    return record;
}

// The keys must match those in Write, or a saved value would come back as its default.
void Subscription::Read(const Vorlan::DictionaryValue& stored) {
    m_receipt = stored.Get<std::string>("receipt", "");
    m_startTimeStamp = stored.Get<float>("startTimeStamp", 0);
    m_expiryTimeStamp = stored.Get<float>("expiryTimeStamp", 0);
    m_processedTimeStamp = stored.Get<float>("processedTimeStamp", 0);
}

void Subscription::Write(Vorlan::DictionaryValue& stored) const {
    stored.BulkSet("receipt", m_receipt);
    stored.BulkSet("startTimeStamp", m_startTimeStamp);
    stored.BulkSet("expiryTimeStamp", m_expiryTimeStamp);
    stored.BulkSet("processedTimeStamp", m_processedTimeStamp);
}

// Drops any fraction of a second before the conversion.
DateTime Subscription::ToDate(float stamp) {
    return DateTime::UnixEpoch().AddSeconds(static_cast<double>(static_cast<std::int64_t>(stamp)));
}

float Subscription::ConvertDateToTime(DateTime date) {
    return static_cast<float>(date.ToUnixSeconds());
}

bool Subscription::IsActive() const {
    return IsActive(ZVKTime::GetCurrentServerTime());
}

// The start is inclusive and the end exclusive. With a start of 1000 and an expiry of 2000, the
// record is active from 940 up to, but not at, 2060.
bool Subscription::IsActive(DateTime now) const {
    return now >= StartTime().AddSeconds(-GRACE_SECONDS) && now < ExpiryTime().AddSeconds(GRACE_SECONDS);
}

// The row is looked up anew at each cast, so m_definition follows the present catalogue and table.
// When there is no row, the error is logged and the spell is handed null.
void Subscription::Cast(const SubscriptionDatabase* database, ISpellCaster& caster) {
    auto [row, subId] = FindRow(database, ProductID);
    m_definition = row;
    if (!row) {
        ZVKLog::Error("Subscription: No spell definition found for product '{0}', sub_id '{1}'", ProductID, subId);
    }
    m_spell.Cast(row.get(), caster);
}

// The manager.

Event<const std::string&, bool>& SubscriptionManager::SubscriptionChanged() {
    return engine::Global<Event<const std::string&, bool>>();
}

bool SubscriptionManager::AnyAreActive() {
    const auto manager = ManagerCollection::Get<SubscriptionManager>();
    return manager && manager->m_anyActive;
}

// One catalogue product with subscription data is enough; without a store the answer is false.
bool SubscriptionManager::AreOffered() {
    if (!Vorlan::StoreManager::Exists()) {
        return false;
    }
    for (const auto& product : Vorlan::StoreManager::Instance()->Catalogue().Products()) {
        if (product && product->Subscription) {
            return true;
        }
    }
    return false;
}

void SubscriptionManager::Initialise() {
    Tracking::SendFunnelEvent(FunnelData::FunnelType::Subscription, 0);
}

void SubscriptionManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<SubscriptionDatabase> database;
    if (loader.Load(DATABASE_PATH, database)) {
        UseDatabase(std::move(database));
    }
}

// Also the way in for LoadData. If the profile is not loaded yet, the refresh returns early and
// PostLoadProfile runs it later.
void SubscriptionManager::UseDatabase(std::shared_ptr<const SubscriptionDatabase> database) {
    m_database = std::move(database);
    m_dataLoaded = m_database != nullptr;
    if (m_dataLoaded) {
        RefreshActiveSubs();
    }
}

std::shared_ptr<Subscription> SubscriptionManager::GetSubscription(std::string_view productId) const {
    return m_subscriptions.Find(productId);
}

bool SubscriptionManager::IsActive(std::string_view productId) const {
    const auto record = GetSubscription(productId);
    return record && record->IsActive();
}

// Brings spells and m_anyActive in line with the server's time. The flag is cleared before the
// early return, so it stays false until both loads are done. Cast is also called for active
// records that were cast by an earlier refresh.
void SubscriptionManager::RefreshActiveSubs() {
    m_anyActive = false;
    if (!m_profileLoaded || !m_dataLoaded) {
        return;
    }
    if (!m_caster) {
        m_caster = std::make_unique<BenefitCaster>();
    }
    for (const auto& record : m_subscriptions.All()) {
        if (record->IsActive()) {
            record->Cast(m_database.get(), *m_caster);
            m_anyActive = true;
        } else {
            record->Stop();
        }
    }
}

// Replaces the product's record, if there is one, and reports how the new one relates to it: no
// old record is NewSub, the same start within tolerance is ContinueExistingSub, and another start
// is RenewExistingSub. A null record changes nothing and also returns ContinueExistingSub.
SubscriptionManager::AddSubscriptionResult SubscriptionManager::AddSubscription(std::shared_ptr<Subscription> record) {
    if (!record) {
        return AddSubscriptionResult::ContinueExistingSub;
    }
    AddSubscriptionResult result = AddSubscriptionResult::NewSub;
    if (const std::shared_ptr<Subscription> old = m_subscriptions.Take(record->ProductID)) {
        if (ApproximatelyEqual(old->StartTimeStamp(), record->StartTimeStamp())) {
            result = AddSubscriptionResult::ContinueExistingSub;
            // It is the same period, so what was already processed in it carries over to the new
            // record.
            record->SetProcessedTimeStamp(old->ProcessedTimeStamp());
        } else {
            result = AddSubscriptionResult::RenewExistingSub;
        }
        // The old record has left the list that RefreshActiveSubs goes through, so its spells have
        // to be stopped here.
        old->Stop();
        if (old->StartTime() != record->StartTime()) {
            Tracking::SendFunnelEvent(FunnelData::FunnelType::Subscription, -1);
        }
    } else {
        Tracking::SendFunnelEvent(FunnelData::FunnelType::Subscription, -1);
    }
    m_subscriptions.Add(record);
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
    // Sent only when this is the sole record and the preference is still 0. The preference is set
    // first, so later purchases do not send the event again.
    if (result == AddSubscriptionResult::NewSub && m_subscriptions.All().size() == 1) {
        if (auto* preferences = engine::FindService<engine::IPreferences>();
            preferences && preferences->GetInt(FIRST_SUBSCRIPTION_PREFERENCE, 0) == 0) {
            preferences->SetInt(FIRST_SUBSCRIPTION_PREFERENCE, 1);
            Vorlan::Analytics::Send(Vorlan::Analytics::Event("subscription_offer"));
        }
    }
    // Refreshed before the event is raised, so that a listener asking AnyAreActive gets the new
    // state.
    RefreshActiveSubs();
    // The record's real state: a restored record whose period has passed makes nobody a subscriber.
    const bool active = record->IsActive();
    // The entry for this product is replaced, so WatchPeriods does not raise the same state a
    // second time.
    std::erase_if(m_reported, [&](const auto& reported) { return reported.first == record->ProductID; });
    m_reported.emplace_back(record->ProductID, active);
    SubscriptionChanged().Raise(record->ProductID, active);
    return result;
}

std::shared_ptr<Subscription> SubscriptionManager::GetOrLoadSubscription(const std::string& productId) {
    return m_subscriptions.GetOrLoad(productId);
}

void SubscriptionManager::SaveProfile() {
    m_subscriptions.Save();
}

void SubscriptionManager::LoadProfile() {
    m_subscriptions.Load();
    // PostLoadProfile fills this again from the loaded records.
    m_reported.clear();
}

// Raises the state of each loaded record, active or not, so listeners also learn of periods that
// ended while the game was not running.
void SubscriptionManager::PostLoadProfile() {
    m_profileLoaded = true;
    RefreshActiveSubs();
    // Goes through a copy, because a listener may call AddSubscription and change the list during
    // the loop.
    for (const auto& record : std::vector(m_subscriptions.All())) {
        const bool active = record->IsActive();
        m_reported.emplace_back(record->ProductID, active);
        SubscriptionChanged().Raise(record->ProductID, active);
    }
}

void SubscriptionManager::AskBilling() {
    if (Vorlan::StoreManager::Exists()) {
        Vorlan::StoreManager::Instance()->RestorePurchases();
    }
}

// Compares each record's real state with the one last raised, then refreshes, raises the changes
// and, at a lapse, asks billing. It runs on each update and usually finds no change.
void SubscriptionManager::WatchPeriods() {
    if (!m_profileLoaded || !m_dataLoaded) {
        return;
    }
    // The second request after a lapse. A lapse noticed at 1000 s is looked at again on the first
    // update from 1128 s on, and billing is asked only if one of the lapsed products is still
    // inactive. Emptying m_lapsed here means that each lapse is followed up once.
    if (m_askAgainAt && ZVKTime::GetCurrentServerTime() >= *m_askAgainAt) {
        m_askAgainAt.reset();
        if (std::ranges::any_of(std::exchange(m_lapsed, {}),
                                [this](const std::string& productId) { return !IsActive(productId); })) {
            AskBilling();
        }
    }
    // Changes are collected first and raised after the loop, since a listener that adds a
    // subscription would alter m_reported while it is being walked.
    std::vector<std::pair<std::string, bool>> changed;
    for (auto& [productId, reported] : m_reported) {
        const auto record = GetSubscription(productId);
        // A product whose record is gone counts as inactive.
        const bool active = record && record->IsActive();
        if (active != reported) {
            reported = active;
            changed.emplace_back(productId, active);
        }
    }
    if (changed.empty()) {
        return;
    }
    // Spells and m_anyActive must be up to date before listeners hear of the change.
    RefreshActiveSubs();
    bool lapsed = false;
    for (const auto& [productId, active] : changed) {
        SubscriptionChanged().Raise(productId, active);
        if (!active) {
            lapsed = true;
            m_lapsed.push_back(productId);
        }
    }
    if (!lapsed) {
        return;
    }
    // Billing may hold the next period already; asking again brings it in as a purchase. The held end may come up to
    // a few seconds before billing's own, which then has no next period yet: once a step of the stamps has passed,
    // billing is asked once more for what is still lapsed.
    AskBilling();
    m_askAgainAt = ZVKTime::GetCurrentServerTime().AddSeconds(STAMP_STEP_SECONDS);
}

void SubscriptionManager::UpdateTime(double deltaTime) {
    // Comes before the m_anyActive test, as a record whose period is just beginning would
    // otherwise go unnoticed while no other is active.
    WatchPeriods();
    if (!m_anyActive) {
        return;
    }
    for (const auto& record : m_subscriptions.All()) {
        if (record->IsActive()) {
            record->UpdateTime(deltaTime);
        }
    }
}

// Passes the time on to active records only, and does not look for periods that began or ended.
void SubscriptionManager::AddTime(double deltaTime) {
    if (!m_anyActive) {
        return;
    }
    for (const auto& record : m_subscriptions.All()) {
        if (record->IsActive()) {
            record->AddTime(deltaTime);
        }
    }
}

} // namespace vusk::game
