/*
 * Runs the daily store: it turns a seed from the server into one offer for each rarity, sells them
 * for raid keys and keeps them in the profile. A reply enters through ProcessStoreResponse, which
 * draws new offers only when the seed differs from m_seed, and holds the reply back until the
 * tables, the profile and the first tick are in. GenerateNewOffers fills m_offers slot by slot
 * from the day's row, drawing from m_random. LoadProfile restores types and ids, and
 * PostLoadProfile must follow it to turn them into collectables. Changes to the saved state go
 * through QueueSave.
 */
#include "game/offers/fomo/FomoStoreManager.h"

#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "game/analytics/EconomyTracking.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/ICollectableManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/Request.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/fomo/views/ConfirmCollectablePurchasePopup.h"
#include "game/profile/Profile.h"
#include "game/ui/PopupType.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {
namespace {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;

constexpr std::string_view CYCLE_TABLE = "Data/FomoCycleDatabase";
constexpr std::string_view VALUES_TABLE = "Data/FomoValuesDatabase";

constexpr std::array<FomoOfferType, 3> TYPES = {FomoOfferType::Character, FomoOfferType::Trap,
                                                FomoOfferType::SpellCard};
// The index is the slot number: slot 0 is the common offer, 1 the rare one and 2 the epic one.
// OFFER_COUNT must not exceed this array's size.
constexpr std::array<Rarity, 3> RARITIES = {Rarity::Common, Rarity::Rare, Rarity::Epic};

bool OffersNothing(std::string_view slotText) {
    return slotText.empty() || EqualsIgnoreCase(slotText, "false");
}

// Prefix "Seen" with Trap and Rare gives "SeenTrapRare". The enum names are thus part of the save
// format, and renaming one cuts players off from their stored lists.
std::string SeenKey(std::string_view prefix, FomoOfferType type, Rarity rarity) {
    return std::string(prefix) + ToString(type) + ToString(rarity);
}

} // namespace

void FomoStoreManager::Initialise() {
    for (FomoOffer& offer : m_offers) {
        offer.Clear();
    }
    for (const FomoOfferType type : TYPES) {
        for (const Rarity rarity : RARITIES) {
            m_seen[{type, rarity}] = {};
            m_lastSeen[{type, rarity}] = "";
        }
    }
    // A manager that is missing gets no entry, and its kind then simply finds nothing to offer.
    // The pointers are not owned, so the managers must outlive their use here.
    if (const auto monsters = ManagerCollection::Get<CharacterManager>()) {
        m_managers[FomoOfferType::Character] = monsters.Get();
    }
    if (const auto traps = ManagerCollection::Get<TrapManager>()) {
        m_managers[FomoOfferType::Trap] = traps.Get();
    }
    if (const auto spellCards = ManagerCollection::Get<SpellCardManager>()) {
        m_managers[FomoOfferType::SpellCard] = spellCards.Get();
    }
}

void FomoStoreManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<FomoCycleDatabase> cycle;
    loader.Load(CYCLE_TABLE, cycle);
    const auto values = loader.Load<game::FomoValues>(VALUES_TABLE);
    // Without a values table the default FomoValues applies, whose prices and stock limits are all
    // 0.
    UseTables(std::move(cycle), values ? *values : game::FomoValues());
}

// The first tick marks the end of booting and applies a reply kept since then. The tables and the
// profile have to be in by that time, because later ticks do not try again.
void FomoStoreManager::UpdateTime(double /*deltaTime*/) {
    if (!m_gameRunning) {
        m_gameRunning = true;
        ApplyPendingReply();
    }
}

void FomoStoreManager::ApplyPendingReply() {
    if (!m_pendingReply || !m_fomoCycleDatabase || !m_profileLoaded || !m_gameRunning) {
        return;
    }
    // The values are copied out, so they survive the reset on the next line.
    const auto [seed, endTimestamp] = *m_pendingReply;
    m_pendingReply.reset();
    // A reply with the stored seed leaves the restored offers and their purchase counts as they
    // are.
    if (seed != m_seed) {
        GenerateNewOffers(seed, endTimestamp);
    }
}

void FomoStoreManager::UseTables(std::shared_ptr<const FomoCycleDatabase> cycle, game::FomoValues values) {
    m_fomoCycleDatabase = std::move(cycle);
    m_fomoValues = values;
}

void FomoStoreManager::UseCollectableManager(FomoOfferType type, ICollectableManager* manager) {
    m_managers[type] = manager;
}

const std::vector<std::string>& FomoStoreManager::SeenList(FomoOfferType type, Rarity rarity) const {
    static const std::vector<std::string> none;
    const auto found = m_seen.find({type, rarity});
    return found != m_seen.end() ? found->second : none;
}

// Gives 0 once the end has passed, and also while m_resetTimestamp is -1 because no offers were
// drawn. With an end of 1000, a server time of 940 gives 60 and one of 1010 gives 0.
double FomoStoreManager::TimeRemaining() const {
    const double now = ZVKTime::ToTimestamp(ZVKTime::GetCurrentServerTime());
    return std::max(0.0, static_cast<double>(m_resetTimestamp) - now);
}

void FomoStoreManager::ProcessStoreResponse(const AppServer::Request& request) {
    if (const JsonObject* response = request.ResponseData()) {
        ProcessStoreResponse(*response);
    }
}

void FomoStoreManager::ProcessStoreResponse(const JsonObject& response) {
    const JsonValue& store = MemberOf(response, "store");
    const JsonValue& offers = store["offers"];
    // Both members must be objects; a reply to some other request, which carries no store, changes
    // nothing.
    if (!store.AsObject() || !offers.AsObject()) {
        return;
    }
    const std::int64_t seed = offers["seed"].AsInt64().value_or(-1);
    const std::int64_t endTimestamp = offers["ts"].AsInt64().value_or(-1);
    if (!m_fomoCycleDatabase || !m_profileLoaded || !m_gameRunning) {
        // The log-in reply comes while the game boots, before the tables, the stored offers and a new player's first
        // collectables are in. It is kept until the game runs, so that it is not lost, is compared with the stored
        // seed, and finds collectables to offer.
        m_pendingReply = {seed, endTimestamp};
        return;
    }
    // The seed alone decides: a repeated reply for the offers on show does not touch them, nor
    // their end time.
    if (seed != m_seed) {
        GenerateNewOffers(seed, endTimestamp);
    }
}

// Replaces the offers with those of a seed. The slots are drawn in a fixed order from one
// generator, so changing the order of the slots or adding a draw changes what a seed yields.
void FomoStoreManager::GenerateNewOffers(std::int64_t seed, std::int64_t endTimestamp) {
    if (!m_fomoCycleDatabase) {
        return;
    }
    // Both values stay at -1 unless a slot gets filled, so that a later reply with the same seed
    // still counts as new and draws again.
    m_seed = -1;
    m_resetTimestamp = -1;
    // Only the low half of the seed feeds the generator, so two seeds that share it draw alike.
    m_random = FomoRandom(static_cast<std::int32_t>(static_cast<std::uint32_t>(seed & 0xFFFFFFFF)));
    // The old offers must go before the draw, because FindCollectableForOfferMetaData skips
    // collectables that stand in m_offers. During the draw the array then holds only the picks of
    // the earlier slots.
    for (FomoOffer& offer : m_offers) {
        offer.Clear();
    }
    const DayOfWeek today = m_debugDayOfWeek.value_or(ZVKTime::GetCurrentServerTime().GetDayOfWeek());
    const auto day = m_fomoCycleDatabase->GetOffersForDayOfWeek(today);
    if (!day) {
        Vorlan::ZVKLog::Warning("The daily store has no offers for {0}", ToString(today));
        QueueSave();
        return;
    }
    bool anyOffer = false;
    for (int slot = 0; slot < OFFER_COUNT; ++slot) {
        const std::optional<FomoOfferMetaData> choice = GetOfferMetaDataForSlot(*day, RARITIES[slot]);
        // The kind picked for the slot may have found no collectable; the slot then stays empty.
        if (choice && choice->Collectable) {
            m_offers[slot].Collectable = choice->Collectable;
            m_offers[slot].Type = choice->Type;
            m_offers[slot].Id = choice->Collectable->Id();
            anyOffer = true;
        }
    }
    if (anyOffer) {
        m_seed = seed;
        m_resetTimestamp = endTimestamp;
        for (const FomoOffer& offer : m_offers) {
            if (!offer.Collectable) {
                continue;
            }
            // The key takes the collectable's own rarity, not the slot's. A collectable named in
            // the table is offered without a check of its rarity, so the two can differ.
            const Key key{offer.Type, offer.Collectable->Rarity()};
            std::vector<std::string>& seen = m_seen[key];
            if (std::ranges::find(seen, offer.Id) == seen.end()) {
                seen.push_back(offer.Id);
            }
            // Once the list holds as many ids as there are collectables to choose from, it starts
            // over. With three choosable, the third different id empties it. m_lastSeen is kept
            // apart and survives this, so the next draw can still avoid a repeat.
            if (static_cast<int>(seen.size()) >= CountChoosable(key.first, key.second)) {
                seen.clear();
            }
            m_lastSeen[key] = offer.Id;
        }
    }
    NewOffersGenerated.Raise();
    // Cleared after the event, so the offers count as new even if a listener marked them as seen
    // while it ran.
    m_hasSeenNewOffers = false;
    QueueSave();
}

int FomoStoreManager::CountChoosable(FomoOfferType type, Rarity rarity) const {
    ICollectableManager* manager = GetColletableManagerFromType(type);
    if (!manager) {
        return 0;
    }
    return static_cast<int>(std::ranges::count_if(manager->Collectables(), [rarity](const auto& collectable) {
        return collectable && collectable->IsUnlocked() && collectable->Rarity() == rarity &&
               !collectable->IsLevelMaxed();
    }));
}

// Finds a candidate for each kind that the day offers at this rarity, then picks one of them. The
// search loosens in steps: first the kind itself without the last offer and without this draw's
// earlier picks, then the kind itself with both allowed, and last the other kinds. The order of
// kinds matters, since each search may advance m_random.
std::optional<FomoStoreManager::FomoOfferMetaData>
FomoStoreManager::GetOfferMetaDataForSlot(const FomoCycleDefinition& day, Rarity rarity) {
    std::vector<FomoOfferMetaData> candidates;
    for (const FomoOfferType type : {FomoOfferType::Character, FomoOfferType::SpellCard, FomoOfferType::Trap}) {
        const std::string& text = day.SlotText(type, rarity);
        if (OffersNothing(text)) {
            continue;
        }
        FomoOfferMetaData candidate;
        candidate.Id = text;
        // "true" asks for a random collectable. Any text that does not parse as a boolean is taken
        // as an id.
        candidate.IsBoolean = ParseBool(text).has_value();
        candidate.Type = type;
        candidate.Rarity = rarity;
        ICollectableManager* own = GetColletableManagerFromType(type);
        candidate.Collectable = FindCollectableForOfferMetaData(own, candidate, candidates, false, false);
        if (!candidate.Collectable) {
            candidate.Collectable = FindCollectableForOfferMetaData(own, candidate, candidates, true, true);
        }
        if (!candidate.Collectable) {
            // Nothing of its own kind is left to offer: another kind stands in, yesterday's offer allowed.
            for (const FomoOfferType other :
                 {FomoOfferType::SpellCard, FomoOfferType::Trap, FomoOfferType::Character}) {
                if (other == type) {
                    continue;
                }
                FomoOfferMetaData standIn = candidate;
                standIn.Type = other;
                if (auto found = FindCollectableForOfferMetaData(GetColletableManagerFromType(other), standIn,
                                                                 candidates, true, false)) {
                    candidate.Collectable = std::move(found);
                    candidate.Type = other;
                    break;
                }
            }
        }
        // A kind that found nothing still goes in and can be picked, which leaves the slot empty.
        candidates.push_back(std::move(candidate));
    }
    if (candidates.empty()) {
        return std::nullopt;
    }
    // Which kind fills the slot is not part of the seeded draw: two devices with one seed may differ here.
    const int pick = engine::GameRandom().Range(0, static_cast<int>(candidates.size()));
    return candidates[pick];
}

// Returns the collectable that the text names, or else a random one that passes the filters, or
// null if there is none. The two flags switch off the filters against the last offer of this kind
// and rarity and against the earlier slots.
std::shared_ptr<ICollectable>
FomoStoreManager::FindCollectableForOfferMetaData(ICollectableManager* manager, const FomoOfferMetaData& candidate,
                                                  const std::vector<FomoOfferMetaData>& earlier,
                                                  bool canHaveOffersFromYesterday, bool canHaveOffersFromSameCycle) {
    if (!manager) {
        return nullptr;
    }
    // A named collectable is returned ahead of the filters below, so they do not apply to it. An
    // unknown id falls through to the random draw.
    if (!candidate.IsBoolean) {
        if (auto named = manager->GetCollectableById(candidate.Id)) {
            return named;
        }
    }
    const auto lastSeen = m_lastSeen.find({candidate.Type, candidate.Rarity});
    std::vector<std::shared_ptr<ICollectable>> pool;
    for (const auto& collectable : manager->Collectables()) {
        if (!collectable) {
            continue;
        }
        const std::string id = collectable->Id();
        if (std::ranges::any_of(earlier, [&id](const FomoOfferMetaData& other) { return other.Id == id; })) {
            continue;
        }
        // This compares pointers, so it relies on the manager handing out the same object for a
        // collectable each time.
        if (!canHaveOffersFromSameCycle &&
            std::ranges::any_of(m_offers, [&](const FomoOffer& offer) { return offer.Collectable == collectable; })) {
            continue;
        }
        if (!canHaveOffersFromYesterday && lastSeen != m_lastSeen.end() && lastSeen->second == id) {
            continue;
        }
        if (collectable->IsUnlocked() && collectable->Rarity() == candidate.Rarity &&
            !collectable->IsLimitedEdition() && !collectable->IsLevelMaxed()) {
            pool.push_back(collectable);
        }
    }
    if (pool.empty()) {
        return nullptr;
    }
    // A pool of one takes no number from the generator. What a seed yields therefore depends on
    // the pool sizes too, and players with different unlocked or maxed collectables can get
    // different offers from it.
    if (pool.size() == 1) {
        return pool.front();
    }
    // With four in the pool, a draw of 0.7 gives 2.8 and so index 2. The clamp keeps the index
    // valid whatever the rounding does.
    const auto index = static_cast<std::size_t>(m_random.NextDouble() * static_cast<double>(pool.size()));
    return pool[std::min(index, pool.size() - 1)];
}

// Takes the payment first and grants only if it went through; a failure changes neither the
// collectable nor the count. An override replaces what is granted, while the price still comes
// from the offer. The offer must be an element of m_offers and not a copy, or the new count is not
// saved.
bool FomoStoreManager::PurchaseOffer(FomoOffer& offer,
                                     const LimitedTimeOfferFactory::FomoRewardOverride* offerOverride) {
    const std::shared_ptr<ICollectable> collectable =
        offerOverride && offerOverride->Collectable ? offerOverride->Collectable : offer.Collectable;
    if (!collectable) {
        return false;
    }
    const std::shared_ptr<const LimitedTimeOffer> limitedOffer = offerOverride ? offerOverride->Offer : nullptr;
    std::string trackingId;
    if (limitedOffer && limitedOffer->IsTracked()) {
        // The offer's start as six digits: year, month, day. For an untracked offer the text stays
        // empty, and the gain below is then recorded with the event id and a bare semicolon.
        trackingId = limitedOffer->StartTime().ToString("yyMMdd");
    }
    EconomyTracking::AdditionalContextId() = collectable->Id();
    const int price = GetPriceForOffer(offer);
    const auto profile = Profile::Instance();
    if (!profile ||
        !profile->GetWallet(Currency::RaidKeyCurrency).Spend(price, EconomyTracking::Context::FOMO, trackingId)) {
        if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
            scenes->ShowPopup(PopupType::NotEnoughRaidKeys);
        }
        return false;
    }
    if (collectable->IsOwned()) {
        collectable->AddDuplicates(1);
    } else {
        collectable->Adopt();
    }
    if (limitedOffer) {
        EconomyTracking::LTECollectableGained(collectable->Id(), 1, EconomyTracking::Context::FOMO_Purchase,
                                              limitedOffer->EventID() + ";" + trackingId);
        // Read after the grant, so that this purchase can be part of the number.
        const int acquired = collectable->CalculateTotalDuplicatesAcquired();
        const int version = limitedOffer->GetTrackingFunnelVersionOverride();
        Tracking::SendFunnelEvent(FunnelData::FunnelType::LTEAcquire, acquired, 0, collectable->Id(), version);
        Tracking::SendFunnelEvent(FunnelData::FunnelType::LTEFOMO, acquired, 0, collectable->Id(), version);
    }
    // Counted before the event is raised, so that listeners which ask for the price already get
    // that of the next purchase.
    ++offer.PurchaseCount;
    QueueSave();
    ItemPurchased.Raise();
    return true;
}

// The override is taken by value because the routine goes on after the caller's argument may be
// gone. If the popup does not load or is of another type, nothing is filled in.
engine::Routine
FomoStoreManager::OpenPurchaseConfirmation(int offerIndex,
                                           std::optional<LimitedTimeOfferFactory::FomoRewardOverride> offerOverride) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    if (!scenes) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await scenes->LoadPopupAysnc(PopupType::ConfirmCollectablePurchase, loaded);
    if (auto* popup = dynamic_cast<ConfirmCollectablePurchasePopup*>(loaded.Get())) {
        popup->Populate(offerIndex, std::move(offerOverride));
    }
}

// Repeated calls do nothing, so the save and the event happen once for each new set of offers.
void FomoStoreManager::MarkNewOffersAsSeen() {
    if (m_hasSeenNewOffers) {
        return;
    }
    m_hasSeenNewOffers = true;
    QueueSave();
    NewBadgeCleared.Raise();
}

void FomoStoreManager::ForceResetOffers() {
    // The screen asks again every few seconds while the offers stay ended; a request that still waits answers for
    // all of those asks, so only one is ever out.
    if (m_reset.IsRunning()) {
        return;
    }
    m_reset = StartRoutine(ResetRoutine());
}

// Asks the server for a new seed and feeds the reply through the same path as any other, so a
// reply with the current seed changes nothing.
engine::Routine FomoStoreManager::ResetRoutine() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    EventService* events = online ? online->GetEventService() : nullptr;
    if (!events) {
        co_return;
    }
    const auto operation = events->ResetFomoSeed();
    // The store asks again every few seconds while its offers stay ended. A player who answered a failure with back
    // is not asked at each of those, which would bring the question back for as long as the server stays out of
    // reach: the requests go on without it, and the offers still change as soon as one gets through.
    const bool ask = !m_resetDeclined;
    if (ask) {
        co_await AppServer::BasicAsyncOperation::RetryableWait(operation, true);
    } else {
        co_await AppServer::BasicAsyncOperation::Wait(operation);
    }
    if (!operation->IsSuccessful()) {
        // Set only when the player was asked; a silent failure leaves it as it was. A success
        // clears it, and the next failure brings the question back.
        m_resetDeclined = m_resetDeclined || ask;
        co_return;
    }
    m_resetDeclined = false;
    if (operation->GetRequest()) {
        ProcessStoreResponse(*operation->GetRequest());
    }
}

// The price grows by the base cost with each purchase of the offer: at a base of 10 the first
// costs 10, the second 20 and the third 30. An empty slot costs 0.
int FomoStoreManager::GetPriceForOffer(const FomoOffer& offer) const {
    if (!offer.Collectable) {
        return 0;
    }
    return GetRarityCostForRarity(offer.Collectable->Rarity()) * (offer.PurchaseCount + 1);
}

int FomoStoreManager::GetMaxStockForOffer(const FomoOffer& offer) const {
    return offer.Collectable ? GetMaxStockForRarity(offer.Collectable->Rarity()) : 0;
}

int FomoStoreManager::GetRarityCostForRarity(Rarity rarity) const {
    switch (rarity) {
    case Rarity::Common: return m_fomoValues.CostCommon();
    case Rarity::Rare: return m_fomoValues.CostRare();
    case Rarity::Epic: return m_fomoValues.CostEpic();
    default: return 0;
    }
}

int FomoStoreManager::GetMaxStockForRarity(Rarity rarity) const {
    switch (rarity) {
    case Rarity::Common: return m_fomoValues.MaxCommon();
    case Rarity::Rare: return m_fomoValues.MaxRare();
    case Rarity::Epic: return m_fomoValues.MaxEpic();
    default: return 0;
    }
}

std::optional<LimitedTimeOfferFactory::FomoRewardOverrides> FomoStoreManager::GetFomoRewardOverrides() const {
    const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>();
    return offers ? offers->GetFomoRewardOverrides() : std::nullopt;
}

ICollectableManager* FomoStoreManager::GetColletableManagerFromType(FomoOfferType type) const {
    const auto found = m_managers.find(type);
    return found != m_managers.end() ? found->second : nullptr;
}

std::shared_ptr<ICollectable> FomoStoreManager::GetColletableFromId(FomoOfferType type, std::string_view id) const {
    ICollectableManager* manager = GetColletableManagerFromType(type);
    return manager ? manager->GetCollectableById(id) : nullptr;
}

// Affects the next draw only; the offers on show stay until a new seed arrives.
void FomoStoreManager::DebugSetDayOfWeek(bool useDebugDay, DayOfWeek day) {
    m_debugDayOfWeek = useDebugDay ? std::optional(day) : std::nullopt;
    QueueSave();
}

void FomoStoreManager::DebugResetNewBadge() {
    m_hasSeenNewOffers = false;
    NewBadgeCleared.Raise();
    QueueSave();
}

void FomoStoreManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

void FomoStoreManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    stored->BulkSet("Seed", m_seed);
    stored->BulkSet("EndTimestamp", m_resetTimestamp);
    stored->BulkSet("SeenOffers", m_hasSeenNewOffers);
    for (int index = 0; index < OFFER_COUNT; ++index) {
        const FomoOffer& offer = m_offers[index];
        const std::string digits = std::to_string(index);
        stored->BulkSet("OfferPurchaseCount" + digits, offer.PurchaseCount);
        stored->BulkSet("OfferType" + digits, static_cast<int>(offer.Type));
        // An id that could not be resolved on loading is not overwritten, so a later load can try
        // it again.
        if (offer.Collectable) {
            stored->BulkSet("OfferId" + digits, offer.Collectable->Id());
        }
    }
    for (const FomoOfferType type : TYPES) {
        for (const Rarity rarity : RARITIES) {
            // The ids are joined with commas and split at them on loading, so an id must not
            // contain one.
            stored->BulkSet(SeenKey("Seen", type, rarity), Join(m_seen[{type, rarity}], ","));
            stored->BulkSet(SeenKey("LastSeen", type, rarity), m_lastSeen[{type, rarity}]);
        }
    }
    if (m_debugDayOfWeek) {
        stored->BulkSet("DebugDay", static_cast<int>(*m_debugDayOfWeek));
    }
    stored->FinishBulk();
    // A bulk write leaves keys that it does not mention, so a debug day that was switched off has
    // to be removed by hand.
    if (!m_debugDayOfWeek) {
        stored->Remove("DebugDay");
    }
}

// Restores the plain values only. The ids are resolved in PostLoadProfile, and until then each
// offer's Collectable is unset.
void FomoStoreManager::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    m_seed = SafeGet<std::int64_t>(stored, "Seed", 0);
    m_resetTimestamp = SafeGet<std::int64_t>(stored, "EndTimestamp", 0);
    m_hasSeenNewOffers = SafeGet<bool>(stored, "SeenOffers", false);
    for (int index = 0; index < OFFER_COUNT; ++index) {
        FomoOffer& offer = m_offers[index];
        offer.Clear();
        const std::string digits = std::to_string(index);
        offer.PurchaseCount = SafeGet<int>(stored, "OfferPurchaseCount" + digits, 0);
        const auto type = static_cast<FomoOfferType>(SafeGet<int>(stored, "OfferType" + digits, 0));
        // A stored number that is no longer a kind becomes None, and PostLoadProfile then skips
        // the offer.
        offer.Type = IsDefined(type) ? type : FomoOfferType::None;
        offer.Id = SafeGet<std::string>(stored, "OfferId" + digits, "");
    }
    for (const FomoOfferType type : TYPES) {
        for (const Rarity rarity : RARITIES) {
            // Empty pieces are dropped, so an empty text gives an empty list and not a list with
            // one empty id.
            m_seen[{type, rarity}] =
                SplitNonEmpty(SafeGet<std::string>(stored, SeenKey("Seen", type, rarity), ""), ",");
            m_lastSeen[{type, rarity}] = SafeGet<std::string>(stored, SeenKey("LastSeen", type, rarity), "");
        }
    }
    m_debugDayOfWeek.reset();
    if (stored && stored->TryGetValue<int>("DebugDay")) {
        const auto day = static_cast<DayOfWeek>(*stored->TryGetValue<int>("DebugDay"));
        if (IsDefined(day)) {
            m_debugDayOfWeek = day;
        }
    }
}

// An id that its manager does not know leaves the slot without a collectable, and such a slot
// cannot be bought without an override. The flag is set last, since from then on replies are
// compared with the restored seed.
void FomoStoreManager::PostLoadProfile() {
    for (FomoOffer& offer : m_offers) {
        if (offer.Type != FomoOfferType::None && !offer.Id.empty()) {
            offer.Collectable = GetColletableFromId(offer.Type, offer.Id);
        }
    }
    m_profileLoaded = true;
}

} // namespace vusk::game
