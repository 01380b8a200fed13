/*
 * Keeps the limited-time offers in step with the inbox, the store catalogue and the purchase
 * records. A store or inbox change runs RefreshCachedMessages, which rebuilds three look-ups,
 * drops stale purchase records and, once the catalogue is in, goes on to RefreshCurrentOffers and
 * raises OnOffersUpdated. Purchases and offers made on the client change the records or the inbox
 * and so feed back into the same path. Queries about offers pass to m_ltoFactory and give an empty
 * result without it, while popups go through m_popupController. Initialise finds both and attaches
 * the handlers; Shutdown detaches them.
 */
#include "game/offers/LimitedTimeOfferManager.h"

#include "base/Json.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/pets/PetManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/inbox/InboxManager.h"
#include "game/inbox/InboxManagerHelpers.h"
#include "game/inbox/InboxMessage.h"
#include "game/offers/LTOPopupControlller.h"
#include "game/profile/Profile.h"
#include "game/raids/RaidManager.h"
#include "game/tutorial/TutorialManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/store/StoreManager.h"

#include <set>

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;
using OfferRef = LimitedTimeOfferManager::OfferRef;

namespace {

// A missing area manager counts as a closed store, so callers need no null check of their own.
bool IAPStoreAvailable() {
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    return areas && areas->GetArea(GameAreas::IAPStore).IsAvailable();
}

// Null means that the restrictions cannot be read now, either because the manager is missing or
// because Restrictions() threw. The pointer refers to the manager's own object, so callers fetch
// it afresh instead of storing it.
const RestrictionsDefinition* CurrentRestrictions() {
    const auto restrictions = ManagerCollection::Get<RestrictionsManager>();
    if (!restrictions) {
        return nullptr;
    }
    try {
        return &restrictions->Restrictions();
    } catch (const std::exception&) {
        return nullptr;
    }
}

} // namespace

void LimitedTimeOfferManager::Describe(engine::Type<LimitedTimeOfferManager>& type) {
    type.Field("ltoFactory", &LimitedTimeOfferManager::m_ltoFactory)
        .Field("popupController", &LimitedTimeOfferManager::m_popupController);
}

// Life cycle.

void LimitedTimeOfferManager::Initialise() {
    // A reference that is already set, for example through the fields named in Describe, is kept.
    // The search on the same node is the fallback, and it may also find nothing, which is why
    // later uses test for null.
    if (!m_ltoFactory) {
        m_ltoFactory = GetNode().GetComponent<LimitedTimeOfferFactory>();
    }
    if (!m_popupController) {
        m_popupController = GetNode().GetComponent<LTOPopupControlller>();
    }
    // The factory gets its link to this manager before the handlers are attached, because a
    // refresh started by one of them already asks the factory for offers.
    if (m_ltoFactory) {
        m_ltoFactory->Initialize(this);
    }
    // Attaching the handlers fills nothing by itself: the look-ups stay empty until the catalogue
    // or the inbox reports a change, or PostLoadProfile runs.
    const auto store = Vorlan::StoreManager::Instance();
    store->StoreUpdated.Add(this, &LimitedTimeOfferManager::CatalogueUpdated);
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.Add(this, &LimitedTimeOfferManager::RefreshCachedMessages);
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnSectionExited.Add(this, &LimitedTimeOfferManager::SectionExited);
    }
    // A catalogue that was reported before this manager listened counts as reported.
    m_catalogueLoaded = store->IsStarted() && !store->Products().empty();
    m_initialised = true;
}

void LimitedTimeOfferManager::Shutdown() {
    // The handlers were added with a plain pointer to this manager, so each event must let go of
    // it before it is destroyed. The managers are looked up again and may already be gone.
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        scenes->OnSectionExited.RemoveAll(this);
    }
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.RemoveAll(this);
    }
    // Exists is asked first so that Instance is not called for a store that has already been taken
    // down.
    if (Vorlan::StoreManager::Exists()) {
        Vorlan::StoreManager::Instance()->StoreUpdated.RemoveAll(this);
    }
}

void LimitedTimeOfferManager::LoadData(IDataLoader& loader) {
    auto events = loader.Load<LimitedTimeOfferDatabase>(LimitedTimeOfferDatabase::ResourcesDataFileForEvents);
    auto others = loader.Load<LimitedTimeOfferDatabase>(LimitedTimeOfferDatabase::ResourcesDataFileForNonEvents);
    // After this step m_ltoDatabase is set even if both tables are missing. The other definitions
    // are merged into the very object that the event table was loaded into, not into a copy.
    m_ltoDatabase = events ? events : std::make_shared<LimitedTimeOfferDatabase>();
    if (others) {
        m_ltoDatabase->AddAllDefinitions(*others);
    }
    std::shared_ptr<OfferVisualCollection> visuals;
    loader.Load(VISUALS_DATA_FILE, visuals);
    m_visuals = visuals ? visuals : std::make_shared<OfferVisualCollection>();
    // The controller receives the visuals only if it is known by now, so a controller found after
    // this load has not been given them here.
    if (m_popupController) {
        m_popupController->UseCollection(m_visuals);
    }
    // RefreshCurrentOffers sets this flag when it finds no restrictions. The work it left undone
    // is tried again here, after the offer tables and visuals are in place.
    if (m_queuePopupsDefered) {
        RefreshCurrentOffers();
        m_queuePopupsDefered = false;
    }
}

void LimitedTimeOfferManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabList(PURCHASES_KEY);
    // The stored list is replaced as a whole: cleared, filled with one JSON string per record and
    // closed by FinishBulk. The field names must stay the same as those LoadProfile reads, or
    // saved purchases come back with default values or not at all.
    stored->BulkClear();
    for (const PurchaseInfo& info : m_eventPurchasedInfos) {
        JsonObject json;
        json["LastPurchasedBundleIndex"] = JsonValue(info.LastPurchasedBundleIndex);
        json["EventID"] = JsonValue(info.EventID);
        json["ProductID"] = JsonValue(info.ProductID);
        json["GUID"] = JsonValue(info.GUID);
        stored->BulkAdd(JSON::Serialise(JsonValue(std::move(json))));
    }
    stored->FinishBulk();
}

void LimitedTimeOfferManager::LoadProfile() {
    const auto stored = KeyValueStorage::TryGetKeyValue<Vorlan::ListValue>(PURCHASES_KEY);
    // With nothing stored the records in memory stay as they are; they are cleared only when there
    // is a list to replace them.
    if (!stored) {
        return;
    }
    m_eventPurchasedInfos.clear();
    for (const auto& element : *stored) {
        const JsonValue json = JSON::Deserialise(element.ToType<std::string>());
        const auto event = json["EventID"].AsString();
        // The event identifier is the key by which records are found, so an entry without one is
        // skipped. Other missing fields get defaults: index 0 and empty strings.
        if (!json.AsObject() || !event) {
            continue;
        }
        m_eventPurchasedInfos.push_back({json["LastPurchasedBundleIndex"].AsInt().value_or(0), *event,
                                         json["ProductID"].AsString().value_or(""),
                                         json["GUID"].AsString().value_or("")});
    }
}

void LimitedTimeOfferManager::PostLoadProfile() {
    // The records just read may belong to messages that have since gone. The refresh compares
    // their GUIDs with the inbox and removes those that no longer match.
    RefreshCachedMessages();
}

void LimitedTimeOfferManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// Queries.

bool LimitedTimeOfferManager::OfferPopupQueued() const {
    return m_popupController && m_popupController->OfferPopupQueued();
}

std::optional<std::string> LimitedTimeOfferManager::ProductIDToEventID(std::string_view productId) const {
    // The identifier is copied out of the map, so the result stays valid when a refresh rebuilds
    // the look-ups.
    const std::string* event = m_productIDToEventID.Find(productId);
    return event ? std::optional(*event) : std::nullopt;
}

const std::vector<OfferRef>& LimitedTimeOfferManager::GetTodaysOffers() {
    // The method returns a reference, so the empty list for a missing factory has to be static to
    // outlive the call.
    static const std::vector<OfferRef> none;
    return m_ltoFactory ? m_ltoFactory->GetTodaysOffers() : none;
}

OfferRef LimitedTimeOfferManager::GetOfferByProductID(const std::string& productId) const {
    return m_ltoFactory ? m_ltoFactory->GetOfferByProductID(productId) : nullptr;
}

OfferRef LimitedTimeOfferManager::GetOfferByEventID(const std::string& eventID, int daysPast) const {
    return m_ltoFactory ? m_ltoFactory->GetOfferByEventID(eventID, daysPast) : nullptr;
}

std::vector<OfferRef> LimitedTimeOfferManager::GetOffersByEventID(const std::vector<std::string>& eventIDs) const {
    return m_ltoFactory ? m_ltoFactory->GetOffersByEventID(eventIDs) : std::vector<OfferRef>();
}

std::vector<OfferRef> LimitedTimeOfferManager::GetOffersForLeaderboard(const TopEmployeeEvent& lbEvent) {
    return m_ltoFactory ? m_ltoFactory->GetOffersForLeaderboard(lbEvent) : std::vector<OfferRef>();
}

OfferRef LimitedTimeOfferManager::GetMostRecentOffer() {
    return m_ltoFactory ? m_ltoFactory->GetMostRecentOffer() : nullptr;
}

std::shared_ptr<const LimitedTimeOffer::LeaderboardReward>
LimitedTimeOfferManager::GetLeaderboardReward(const std::string& eventID, int leaderboardIndex) const {
    return m_ltoFactory ? m_ltoFactory->GetLeaderboardReward(eventID, leaderboardIndex) : nullptr;
}

std::vector<std::shared_ptr<const LimitedTimeOffer::LeaderboardReward>>
LimitedTimeOfferManager::GetCurrentLeaderboardRewards() const {
    return m_ltoFactory ? m_ltoFactory->GetCurrentLeaderboardRewards()
                        : std::vector<std::shared_ptr<const LimitedTimeOffer::LeaderboardReward>>();
}

std::optional<LimitedTimeOfferFactory::FomoRewardOverrides> LimitedTimeOfferManager::GetFomoRewardOverrides() {
    return m_ltoFactory ? m_ltoFactory->GetFomoRewardOverrides(GetTodaysOffers()) : std::nullopt;
}

std::optional<LimitedTimeOfferFactory::FomoRewardOverrides>
LimitedTimeOfferManager::GetFomoRewardOverride(const std::string& eventID) {
    // The single offer is wrapped in a list so that the same factory method serves both one event
    // and all of today's offers.
    OfferRef offer = GetOfferByEventID(eventID);
    if (!offer || !m_ltoFactory) {
        return std::nullopt;
    }
    return m_ltoFactory->GetFomoRewardOverrides({offer});
}

std::shared_ptr<const LimitedTimeOfferDefinition::BundleData>
LimitedTimeOfferManager::GetBundleData(const std::string& productID, const std::string& bundleName,
                                       const std::string* eventID) const {
    return m_ltoFactory ? m_ltoFactory->GetBundleData(productID, bundleName, eventID) : nullptr;
}

std::optional<LimitedTimeOfferFactory::EventBundleData>
LimitedTimeOfferManager::GetEventBundleData(const Vorlan::StoreProduct& product) const {
    return m_ltoFactory ? m_ltoFactory->GetEventBundleData(product, -1, nullptr) : std::nullopt;
}

int LimitedTimeOfferManager::GetBaseBundleTier(const Vorlan::StoreProduct& product) const {
    return m_ltoFactory ? m_ltoFactory->GetBaseBundleTier(product) : -1;
}

const LimitedTimeOfferManager::PurchaseInfo*
LimitedTimeOfferManager::GetEventPurchasedInfo(std::string_view eventID) const {
    // The result points into the vector. A new purchase or a refresh can add or erase records, so
    // the pointer must not be kept across either.
    const auto found = std::ranges::find(m_eventPurchasedInfos, eventID, &PurchaseInfo::EventID);
    return found == m_eventPurchasedInfos.end() ? nullptr : &*found;
}

std::optional<std::string> LimitedTimeOfferManager::GetChestID(const LimitedTimeOffer& offer,
                                                               const Vorlan::StoreProduct* product) const {
    // When the caller passes no product, the offer's own product is looked up. This shared pointer
    // has to live to the end of the method, since the raw pointer below borrows from it.
    std::shared_ptr<Vorlan::StoreProduct> found;
    if (!product) {
        found = Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(offer.ProductId());
        product = found.get();
    }
    if (!product) {
        return std::nullopt;
    }
    const auto bundle = GetEventBundleData(*product);
    if (!bundle || !bundle->BundleData) {
        return std::nullopt;
    }
    return bundle->BundleData->ChestID;
}

bool LimitedTimeOfferManager::ShouldShowIcon(const LimitedTimeOffer& offer) const {
    // The restriction flag comes first and hides every icon when it is off, also that of the
    // first-time offer. With the flag on, the first-time offer shows even while the store is
    // closed, and other offers wait for the store.
    const RestrictionsDefinition* restrictions = CurrentRestrictions();
    if (!restrictions || !restrictions->enableLimitedTimeEventIcons) {
        return false;
    }
    return offer.ProductId() == FTO_PRODUCT_ID || IAPStoreAvailable();
}

// Actions.

void LimitedTimeOfferManager::CatalogueUpdated() {
    // The flag has to be set before the refresh, which otherwise stops before it queues popups and
    // raises OnOffersUpdated.
    m_catalogueLoaded = true;
    RefreshCachedMessages();
}

void LimitedTimeOfferManager::RefreshCachedMessages() {
    // The look-ups are rebuilt from nothing, so pointers obtained from them earlier are no longer
    // valid after this call.
    m_productIDToEventID = {};
    m_eventIDToProductID = {};
    m_eventToInboxMessage = {};
    // Every current offer message counts for the purchase records, also one that a later message of its event
    // replaced in the look-ups.
    std::set<std::string> guids;
    const auto inbox = ManagerCollection::Get<InboxManager>();
    if (inbox) {
        for (const InboxMessageRef& message : inbox->GetMessages(InboxMessageType::LimitedTimeOffer)) {
            const std::string event = IInboxMessageExtentions::Get(*message, InboxFields::EventID, "");
            const std::string product = IInboxMessageExtentions::Get(*message, InboxFields::ProductID, "");
            // A skipped message adds no GUID to the set either, so it cannot keep a purchase
            // record alive.
            if (event.empty() || product.empty()) {
                ZVKLog::Warning("An offer message names no event or no product: " + message->GUID());
                continue;
            }
            // Later messages win. If event E comes first with product P1 and then with P2, E leads
            // to P2 and to the second message, while both P1 and P2 still lead to E.
            m_productIDToEventID.insert_or_assign(product, event);
            m_eventIDToProductID.insert_or_assign(event, product);
            m_eventToInboxMessage.insert_or_assign(event, message);
            guids.insert(message->GUID());
        }
    }
    // A purchase record lives only as long as the message that it was made under.
    std::erase_if(m_eventPurchasedInfos, [&](const PurchaseInfo& info) { return !guids.contains(info.GUID); });
    // Look-ups and records are already up to date here, even without a catalogue. Only the popups
    // and the notice to listeners wait for it; CatalogueUpdated runs the whole refresh again.
    if (!m_catalogueLoaded) {
        return;
    }
    RefreshCurrentOffers();
    OnOffersUpdated.Raise();
}

void LimitedTimeOfferManager::RefreshCurrentOffers() {
    const RestrictionsDefinition* restrictions = CurrentRestrictions();
    // Without restrictions it is unknown whether popups are allowed, so nothing is queued and the
    // flag asks LoadData to try again. The pet check below is put off as well.
    if (!restrictions) {
        m_queuePopupsDefered = true;
        return;
    }
    if (restrictions->enableLimitedTimeEventPopups && m_popupController) {
        m_popupController->QueueToDisplayOfferPopups(GetTodaysOffers(), Origin::popup, false);
    }
    const auto pets = ManagerCollection::Get<PetManager>();
    // This runs at each refresh while the pet offer has a message, not just once. Marking again
    // finds the existing record and writes the same index. If marking removes the message, the
    // refresh nested inside it no longer finds the product and stops there.
    if (pets && pets->IsPetOwned() && m_productIDToEventID.contains(PET_PRODUCT_ID)) {
        // The pet's own event identifier stands in for the bundle, which no option is named after: index 0.
        MarkOfferWithProductIdAsPurchased(std::string(PET_PRODUCT_ID), std::string(PET_EVENT_ID));
    }
}

void LimitedTimeOfferManager::MarkOfferWithProductIdAsPurchased(const std::string& productId,
                                                                const std::string& bundleName) {
    // Negative results are raised to 0, so the stored index is always usable as a position.
    // Without a factory, for instance, -1 becomes 0, the first option.
    const int index = std::max(0, m_ltoFactory ? m_ltoFactory->GetBundleDataIndex(productId, bundleName) : -1);
    const std::string* found = m_productIDToEventID.Find(productId);
    if (!found) {
        ZVKLog::Warning(Format(
            "ProductID not found for offers {0}. This is fine if this is not meant to be associated with an event.",
            productId));
        return;
    }
    const std::string event = *found;
    auto info = std::ranges::find(m_eventPurchasedInfos, event, &PurchaseInfo::EventID);
    // There is one record per event. Buying option 0 and later option 2 under the same event
    // leaves a single record with index 2, which still carries the GUID of the message it was
    // created under.
    if (info == m_eventPurchasedInfos.end()) {
        const auto* message = m_eventToInboxMessage.Find(event);
        m_eventPurchasedInfos.push_back({index, event, productId, message && *message ? (*message)->GUID() : ""});
        info = m_eventPurchasedInfos.end() - 1;
    }
    // The index must be written before the message is removed below. That removal starts a refresh
    // that can erase this record and leave the iterator invalid.
    info->LastPurchasedBundleIndex = index;
    const auto def = m_ltoDatabase ? m_ltoDatabase->GetDefinitionByStringId(event, false) : nullptr;
    const auto* message = m_eventToInboxMessage.Find(event);
    // Only an offer that is sold once and was announced by a client-only message ends here. The
    // look-up's message pointer is copied first, because the rebuild empties the map it points
    // into.
    if (def && def->Bundles().RepeatType == BundleRepeatType::Once && message && *message &&
        (*message)->RecipientType() == MessageRecipientType::ClientOnly) {
        // Removing the message rebuilds the look-ups before this returns.
        const InboxMessageRef keep = *message;
        if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
            inbox->RemoveMessage(keep);
        }
    }
    // A purchase changes what the offers sell, and a server's one-time offer sells nothing more though its message
    // stays: the icons and the tournaments look again.
    if (m_catalogueLoaded) {
        OnOffersUpdated.Raise();
    }
}

void LimitedTimeOfferManager::ShowOfferPopupForProductID(const std::string& productId, Origin origin) {
    const OfferRef offer = GetOfferByProductID(productId);
    // An offer without bundle data has nothing to sell, so it is logged as an error, just like a
    // missing offer. A missing controller is passed over without a log entry.
    if (offer && offer->BundleData()) {
        if (m_popupController) {
            m_popupController->QueueToDisplayOfferPopup(offer, origin, true);
        }
        return;
    }
    ZVKLog::Error((offer ? "No BundleData for offer with product ID, can't show popup: "
                         : "No offer found for product ID, can't show popup: ") +
                  productId);
}

void LimitedTimeOfferManager::ShowMostRecentOffer(Origin origin) {
    // Only the product identifier is passed on, so the offer is looked up again and goes through
    // the same bundle check as any other.
    if (const OfferRef offer = GetMostRecentOffer()) {
        ShowOfferPopupForProductID(offer->ProductId(), origin);
    }
}

void LimitedTimeOfferManager::ActivateClientOffer(std::string_view productId, std::string_view eventId,
                                                  bool neverEnds) {
    // An offer whose product already has a message is left alone, so repeated calls neither add a
    // second message nor extend the first one's time.
    if (DoesLocalOfferAlreadyExist(std::string(productId))) {
        return;
    }
    const auto product = Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(productId);
    const auto def = m_ltoDatabase ? m_ltoDatabase->GetDefinitionByStringId(eventId, false) : nullptr;
    // The offer needs both something to buy and a definition. If the catalogue or the tables are
    // not in yet, nothing is added and the caller has to ask again later.
    if (!product || !def) {
        return;
    }
    // EventLength counts days. A length of 3 ends the offer 3 * MINUTES_PER_DAY minutes after the
    // offer server's present time; without event data the length is 0 and the end is that present
    // time itself.
    const int days = def->EventData() ? def->EventData()->EventLength : 0;
    const DateTime end =
        neverEnds ? DateTime::MaxValue() : OfferServerNow() + TimeSpan::FromMinutes(days * ZVKTime::MINUTES_PER_DAY);
    // The message goes in before the popup is requested, because the popup is found by product and
    // the inbox message is what announces the offer.
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->AddClientOnlyMessage(InboxManagerHelpers::FakeLimitedTimeOfferMessage(end, eventId, productId));
    }
    ShowOfferPopupForProductID(std::string(productId), Origin::NUFpopup);
}

void LimitedTimeOfferManager::ActivateFirstTimeOffer() {
    ActivateClientOffer(FTO_PRODUCT_ID, FTO_EVENT_ID, false);
}

void LimitedTimeOfferManager::ActivatePetOffer() {
    ActivateClientOffer(PET_PRODUCT_ID, PET_EVENT_ID, true);
}

void LimitedTimeOfferManager::SectionExited(PopupType /*popupType*/) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const auto tutorial = ManagerCollection::Get<TutorialManager>();
    const auto raids = ManagerCollection::Get<RaidManager>();
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    // Popups start only when no other popup or section is open, the store is available, and
    // neither a tutorial nor a raid is running. A missing scene manager blocks them, whereas a
    // missing tutorial, raid or setup manager counts as no obstacle.
    if (!scenes || scenes->CurrentPopupOrSectionType() != PopupType::None || !IAPStoreAvailable() ||
        (tutorial && tutorial->IsTutorialActive()) || (raids && raids->IsInRaid()) ||
        (setups && setups->SetupType() != DefenseSetupType::OwnAuditDefense)) {
        return;
    }
    StartRoutine(DisplayLimitedTimeOfferPopupsRoutine(Origin::none));
}

engine::Routine LimitedTimeOfferManager::DisplayLimitedTimeOfferPopupsRoutine(Origin originOverride) {
    // The refresh waits until the controller's routine has finished, so it queues the offers that
    // are current after the display, not before it. Without a controller it follows at once.
    if (m_popupController) {
        co_await m_popupController->DisplayRoutine(originOverride);
    }
    RefreshCurrentOffers();
}

// Debugging.

int LimitedTimeOfferManager::DEBUG_GetOfferLeaderboardIndex(const std::string& eventID) const {
    const auto* message = m_eventToInboxMessage.Find(eventID);
    const auto def = m_ltoDatabase ? m_ltoDatabase->GetDefinitionByStringId(eventID, false) : nullptr;
    // The look-up can fail in two ways, with no entry or with an entry that holds a null message,
    // and both give -1, as do a missing definition and a missing factory.
    if (!message || !*message || !def || !m_ltoFactory) {
        return -1;
    }
    return m_ltoFactory->GetLeaderboardIndex(*def, **message);
}

void LimitedTimeOfferManager::DEBUG_ShowOffer(const std::string& eventID, int lastPurchaseBundleIndex, int daysPast,
                                              Origin origin) {
    if (!m_ltoFactory || !m_popupController) {
        return;
    }
    // The purchase index comes from the caller, so the stored records are not changed and an offer
    // can be viewed as it would look at another option or day.
    if (const OfferRef offer = m_ltoFactory->DEBUG_GetOffer(eventID, lastPurchaseBundleIndex, daysPast)) {
        m_popupController->QueueToDisplayOfferPopup(offer, origin, true);
    }
}

void LimitedTimeOfferManager::DEBUG_SetFTOTimeLeft(double timeLeft) {
    const auto inbox = ManagerCollection::Get<InboxManager>();
    if (!inbox) {
        return;
    }
    // The messages are read straight from the inbox, so each one of the first-time event is
    // changed, also one that a later message replaced in the look-ups.
    for (const InboxMessageRef& message : inbox->GetMessages(InboxMessageType::LimitedTimeOffer)) {
        if (IInboxMessageExtentions::Get(*message, InboxFields::EventID, "") == FTO_EVENT_ID) {
            message->SetExpiryDate(ZVKTime::UtcNow() + TimeSpan::FromSeconds(timeLeft));
        }
    }
    QueueSave();
}

void LimitedTimeOfferManager::DEBUG_SetResetPurchaseIndex() {
    // The records stay in place and only their index returns to the first option, so the events
    // still count as bought.
    for (PurchaseInfo& info : m_eventPurchasedInfos) {
        info.LastPurchasedBundleIndex = 0;
    }
    QueueSave();
}

void LimitedTimeOfferManager::DEBUG_ForceShopOffers() {
    // Unlike RefreshCurrentOffers, this asks no restriction before it queues today's offers, and
    // it passes true as the last argument.
    if (m_popupController) {
        m_popupController->QueueToDisplayOfferPopups(GetTodaysOffers(), Origin::popup, true);
    }
}

} // namespace vusk::game
