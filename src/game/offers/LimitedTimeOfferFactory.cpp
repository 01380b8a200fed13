/*
 * Turns the manager's offer messages, the store catalogue and the offer definitions into live
 * offers, and answers which bundle, day, daily-store override and tournament period apply to each.
 * The lookups by product or event go through GetOffer to CreateLimitedTimeOffer, which finds the
 * definition, checks it, and fills the gaps that callers leave as -1. Bundle choice follows the
 * definition's repeat type, using the last purchase or the player's average spend. The tournament
 * functions step back from the current tournament's end to place an offer in a period. Initialize
 * has to supply the manager first, since without it the lookups by event or product give null, -1
 * or empty results.
 */
#include "game/offers/LimitedTimeOfferFactory.h"

#include "base/Format.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/ICollectableUtils.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/inbox/InboxMessage.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "vorlan/core/Application.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/store/StoreManager.h"

#include <cmath>

namespace vusk::game {

using Vorlan::ZVKLog;
using Definition = LimitedTimeOfferDefinition;
using OfferRef = LimitedTimeOfferFactory::OfferRef;

namespace {

// Gives null while there is no store manager, so callers handle that case exactly like a product
// missing from the catalogue.
std::shared_ptr<Vorlan::StoreProduct> FindProduct(const std::string& id) {
    return Vorlan::StoreManager::Exists() ? Vorlan::StoreManager::Instance()->Catalogue().TryGetProduct(id) : nullptr;
}

// Clamps the index to the last row: index 5 in a list of three gives row 2. A negative index, such
// as a day before the offer begins, and an empty list give null. The pointer leads into the list,
// so it must not outlive it, and for lists of shared pointers the row it leads to may itself be
// null.
template <class T>
const T* RowFor(const std::vector<T>& list, int index) {
    if (index < 0 || list.empty()) {
        return nullptr;
    }
    return &list[std::min<std::size_t>(static_cast<std::size_t>(index), list.size() - 1)];
}

// Kinds without a daily-store counterpart, LimitedTimeOfferType::All among them, become None.
FomoOfferType FomoTypeOf(LimitedTimeOfferType type) {
    switch (type) {
    case LimitedTimeOfferType::Monster: return FomoOfferType::Character;
    case LimitedTimeOfferType::Trap: return FomoOfferType::Trap;
    case LimitedTimeOfferType::SpellCard: return FomoOfferType::SpellCard;
    default: return FomoOfferType::None;
    }
}

} // namespace

// The returned list is cleared and refilled by the next call, also by one made through
// GetMostRecentOffer or GetOffersForLeaderboard. Copy the list or its OfferRefs before calling any
// of these again while looping over it.
const std::vector<OfferRef>& LimitedTimeOfferFactory::GetTodaysOffers() {
    RefreshTodaysMessagesCache();
    return m_cachedMessages;
}

// Clears before testing for the manager, so a factory without one shows an empty list and not an
// old one. The tracking calls below are made on every refresh, hence on every call of
// GetTodaysOffers.
void LimitedTimeOfferFactory::RefreshTodaysMessagesCache() {
    m_cachedMessages.clear();
    if (!m_ltoManager) {
        return;
    }
    for (const auto& [product, event] : m_ltoManager->ProductIDToEventID()) {
        // The -1 lets the day be worked out from the message. Offers that cannot be built now come
        // back null and are left out, so the cached list holds no null entries.
        if (OfferRef offer = GetOffer(event, product, -1)) {
            m_cachedMessages.push_back(std::move(offer));
        }
    }
    for (const OfferRef& offer : m_cachedMessages) {
        // Only offers that feature a collectable are tracked, because its ID is what the funnel
        // events report.
        if (!offer->IsExpired() && offer->EventData() && !offer->EventData()->RewardID.empty()) {
            const int version = offer->GetTrackingFunnelVersionOverride();
            Tracking::SendFunnelEvent(FunnelData::FunnelType::LTEAcquire, 0, 0, offer->EventData()->RewardID, version);
            Tracking::SendFunnelEvent(FunnelData::FunnelType::LTEFOMO, 0, 0, offer->EventData()->RewardID, version);
        }
    }
}

// Needs both a catalogue product and a message for the event; if either is missing the result is
// null. The leaderboard index, the bundle tier and the definition are left for
// CreateLimitedTimeOffer to work out.
OfferRef LimitedTimeOfferFactory::GetOffer(const std::string& eventID, const std::string& productID, int daysPast,
                                           int lastPurchasedBundleIndex) const {
    const auto product = FindProduct(productID);
    const auto* message = m_ltoManager ? m_ltoManager->EventIDToInboxMessages().Find(eventID) : nullptr;
    if (!product || !message || !*message) {
        return nullptr;
    }
    return CreateLimitedTimeOffer(**message, *product, productID, eventID, lastPurchasedBundleIndex, -1, -1, daysPast,
                                  nullptr);
}

OfferRef LimitedTimeOfferFactory::DEBUG_GetOffer(const std::string& eventID, int lastPurchasedBundleIndex,
                                                 int daysPast) const {
    const std::string* product = m_ltoManager ? m_ltoManager->EventIDToProductID().Find(eventID) : nullptr;
    return product ? GetOffer(eventID, *product, daysPast, lastPurchasedBundleIndex) : nullptr;
}

OfferRef LimitedTimeOfferFactory::GetOfferByProductID(const std::string& productId) const {
    const std::string* event = m_ltoManager ? m_ltoManager->ProductIDToEventID().Find(productId) : nullptr;
    return event ? GetOffer(*event, productId, -1) : nullptr;
}

OfferRef LimitedTimeOfferFactory::GetOfferByEventID(const std::string& eventID, int daysPast) const {
    const std::string* product = m_ltoManager ? m_ltoManager->EventIDToProductID().Find(eventID) : nullptr;
    return product ? GetOffer(eventID, *product, daysPast) : nullptr;
}

// Events without a product are logged and skipped, and offers that cannot be built are dropped
// silently. The result can therefore be shorter than the input, and positions in the two lists
// need not match.
std::vector<OfferRef> LimitedTimeOfferFactory::GetOffersByEventID(const std::vector<std::string>& eventIDs) const {
    std::vector<OfferRef> offers;
    for (const std::string& eventID : eventIDs) {
        const std::string* product = m_ltoManager ? m_ltoManager->EventIDToProductID().Find(eventID) : nullptr;
        if (!product) {
            ZVKLog::Error("Could not get Offer from ID {0}", eventID);
            continue;
        }
        if (OfferRef offer = GetOffer(eventID, *product, -1)) {
            offers.push_back(std::move(offer));
        }
    }
    return offers;
}

// Null when there are no offers today. Of several offers with the same start, the first in the
// list wins, as only a later start replaces it.
OfferRef LimitedTimeOfferFactory::GetMostRecentOffer() {
    OfferRef latest;
    for (const OfferRef& offer : GetTodaysOffers()) {
        if (!latest || offer->StartTime() > latest->StartTime()) {
            latest = offer;
        }
    }
    return latest;
}

// A -1 for the day, last purchase, leaderboard index or tier, or a null definition, asks for that
// value to be worked out here. Null comes back for an expired message, an unknown definition,
// unmet version requirements or an offer that has not begun. Having no bundle to sell is no reason
// for null: the offer is then built without a bundle name and bundle data.
OfferRef LimitedTimeOfferFactory::CreateLimitedTimeOffer(const IInboxMessage& message,
                                                         const Vorlan::StoreProduct& storeProduct,
                                                         const std::string& productID, const std::string& eventID,
                                                         int lastPurchasedBundleIndex, int leaderboardIndex,
                                                         int bundleTier, int daysPast,
                                                         std::shared_ptr<const Definition> def) const {
    if (IInboxMessageExtentions::HasExpired(message, OfferServerNow())) {
        return nullptr;
    }
    if (!def) {
        if (!m_ltoManager || !m_ltoManager->Database()) {
            return nullptr;
        }
        def = m_ltoManager->Database()->GetDefinitionByStringId(eventID, false);
        if (!def) {
            return nullptr;
        }
    }
    // Must come before the steps below: it also rejects definitions without event data, so the
    // offer loaded further down always receives some.
    if (!MeetsVersionRequirements(*def)) {
        return nullptr;
    }
    // The result can still be negative when more time is left than the event lasts. The
    // day-indexed lookups then find no row, giving a popup frequency of Never and no daily-store
    // override.
    if (daysPast < 0) {
        daysPast = GetDaysPast(message, *def);
    }
    if (lastPurchasedBundleIndex == -1 && m_ltoManager) {
        if (const auto* info = m_ltoManager->GetEventPurchasedInfo(def->ID())) {
            lastPurchasedBundleIndex = info->LastPurchasedBundleIndex;
        }
    }
    if (leaderboardIndex < 0) {
        leaderboardIndex = GetLeaderboardIndex(*def, message);
    }
    const std::optional<EventBundleData> bundle = GetEventBundleData(storeProduct, bundleTier, def);
    auto offer = std::make_shared<LimitedTimeOffer>();
    offer->Load(productID, storeProduct.Category, eventID, message.GUID(), message.ExpiryDate(),
                storeProduct.Consumable, daysPast, bundle ? std::optional(bundle->BundleName) : std::nullopt,
                leaderboardIndex, GetPurchasedState(lastPurchasedBundleIndex), GetDisplayFrequency(*def, daysPast),
                def->EventData(), bundle ? bundle->BundleData : nullptr, GetFomoData(daysPast, *def),
                GetLeaderboardReward(eventID, leaderboardIndex));
    // An offer whose start is still more than a minute away has not begun.
    if (offer->StartTime() > OfferServerNow() + TimeSpan::FromMinutes(1)) {
        return nullptr;
    }
    return offer;
}

// Both version limits are inclusive, since a comparison result of zero passes either test, and ALL
// leaves that side open. An event that names a collectable also needs it to exist in the game's
// data, while an empty RewardID skips that check.
bool LimitedTimeOfferFactory::MeetsVersionRequirements(const Definition& def) const {
    const auto& event = def.EventData();
    if (!event) {
        return false;
    }
    const auto compare = [](Versions version) {
        return Vorlan::Application::Instance()->CompareApplicationVersion(
            VersionsExtensions::ToDescriptionString(version));
    };
    if (event->VersionMin != Versions::ALL && compare(event->VersionMin) < 0) {
        return false;
    }
    if (event->VersionMax != Versions::ALL && compare(event->VersionMax) > 0) {
        return false;
    }
    if (!event->RewardID.empty() && !ICollectableUtils::GetCollectable(event->RewardType, event->RewardID)) {
        ZVKLog::Error("Event {0} invalid as it's missing Collectable {1} in database", def.ID(), event->RewardID);
        return false;
    }
    return true;
}

// Counts days from zero by rounding the remaining time up. With a length of 3 and 2.4 days left,
// 2.4 rounds up to 3 and the day is 0; with half a day left it is 3 - 1 = 2. With 3.5 days left it
// is 3 - 4 = -1, which means the first day has not begun.
int LimitedTimeOfferFactory::GetDaysPast(const IInboxMessage& message, const Definition& def) {
    const int length = def.EventData() ? def.EventData()->EventLength : 0;
    const auto daysLeft = static_cast<float>((message.ExpiryDate() - OfferServerNow()).TotalDays());
    return length - static_cast<int>(std::ceil(daysLeft));
}

PopupDisplayFrequency LimitedTimeOfferFactory::GetDisplayFrequency(const Definition& definition, int day) {
    const PopupDisplayFrequency* row = RowFor(definition.PopupDisplayFrequencies(), day);
    return row ? *row : PopupDisplayFrequency::Never;
}

// Null can mean no rows, a negative day or an empty row; callers need not tell these apart.
std::shared_ptr<const Definition::FomoData> LimitedTimeOfferFactory::GetFomoData(int index,
                                                                                 const Definition& definition) {
    const auto* row = RowFor(definition.FomoDailyOverrides(), index);
    return row ? *row : nullptr;
}

// An index past the end gets the last row here, whereas GetEventBundleData leaves the row null in
// that case.
std::shared_ptr<const Definition::BundleData> LimitedTimeOfferFactory::GetBundleData(int index,
                                                                                     const Definition& definition) {
    const auto* row = RowFor(definition.Bundles().Bundles, index);
    return row ? *row : nullptr;
}

// A null definition is looked up through the product's event, and a negative tier is chosen by the
// repeat type. No value means there is nothing to sell: no definition, no tier left, or a product
// without purchase options. PurchaseData is a plain pointer into the product's options and does
// not keep them alive, so it must not be held longer than they are.
std::optional<LimitedTimeOfferFactory::EventBundleData>
LimitedTimeOfferFactory::GetEventBundleData(const Vorlan::StoreProduct& product, int bundleTier,
                                            std::shared_ptr<const Definition> def) const {
    if (!def) {
        const std::string* event = m_ltoManager ? m_ltoManager->ProductIDToEventID().Find(product.Identifier) : nullptr;
        def = event && m_ltoManager->Database() ? m_ltoManager->Database()->GetDefinitionByStringId(*event, false)
                                                : nullptr;
        if (!def) {
            return std::nullopt;
        }
    }
    if (bundleTier < 0) {
        bundleTier = GetBundleTier(product, *def);
        if (bundleTier < 0) {
            return std::nullopt;
        }
    }
    const auto& options = product.ProductPurchasing();
    if (options.empty()) {
        return std::nullopt;
    }
    // A tier past the product's options falls back to the last one: tier 4 with three options
    // becomes 2. The bundle row is then read with this lowered tier, so the name and the row
    // belong to the same position.
    bundleTier = std::min(bundleTier, static_cast<int>(options.size()) - 1);
    EventBundleData data;
    data.BundleName = options[bundleTier].Name;
    data.PurchaseData = &options[bundleTier];
    const auto& rows = def->Bundles().Bundles;
    data.BundleData = bundleTier < static_cast<int>(rows.size()) ? rows[bundleTier] : nullptr;
    return data;
}

int LimitedTimeOfferFactory::GetBundleTier(const Vorlan::StoreProduct& product, const Definition& def) const {
    const auto* info = m_ltoManager ? m_ltoManager->GetEventPurchasedInfo(def.ID()) : nullptr;
    return GetBundleTier(product, def, info ? info->LastPurchasedBundleIndex : -1);
}

// Before any purchase, with a last index of -1, Ladder starts at the option that suits the
// player's average spend, while LadderReset starts at the first used row. After a purchase both
// move on to the next used row. Repeat ignores the last index, and so does Once, which asks the
// manager for a purchase record itself. An unknown type gives -1, meaning no bundle.
int LimitedTimeOfferFactory::GetBundleTier(const Vorlan::StoreProduct& product, const Definition& def,
                                           int lastPurchasedIndex) const {
    switch (def.Bundles().RepeatType) {
    case BundleRepeatType::Repeat: return GetBundleFromAverageSpendings(product, def);
    case BundleRepeatType::Ladder: return GetBundleLadderTier(product, def, lastPurchasedIndex);
    case BundleRepeatType::Once: return GetBundleOnceTier(product, def);
    case BundleRepeatType::LadderReset: return GetNextBundleTier(def, lastPurchasedIndex);
    default: return -1;
    }
}

int LimitedTimeOfferFactory::GetBundleLadderTier(const Vorlan::StoreProduct& product, const Definition& def,
                                                 int lastPurchasedBundleIndex) const {
    return lastPurchasedBundleIndex == -1 ? GetBundleFromAverageSpendings(product, def)
                                          : GetNextBundleTier(def, lastPurchasedBundleIndex);
}

int LimitedTimeOfferFactory::GetBundleOnceTier(const Vorlan::StoreProduct& product, const Definition& def) const {
    // Bought once, the event offers nothing more while its message lives.
    const bool bought = m_ltoManager && m_ltoManager->GetEventPurchasedInfo(def.ID());
    return bought ? -1 : GetBundleFromAverageSpendings(product, def);
}

// Skips null and unused rows. With rows used, unused, used, a last index of 0 leads to 2, and a
// last index of 2 stays at 2, so the top step is offered again. With -1 and no used row the result
// is -1.
int LimitedTimeOfferFactory::GetNextBundleTier(const Definition& def, int lastPurchasedBundleIndex) {
    const auto& rows = def.Bundles().Bundles;
    for (int index = lastPurchasedBundleIndex + 1; index < static_cast<int>(rows.size()); ++index) {
        if (rows[index] && rows[index]->IsUsed) {
            return index;
        }
    }
    return lastPurchasedBundleIndex;
}

// Falls back to 0 when the stats are not available, which makes the tier rule pick the cheapest
// priced option. An override of 0 is still an override, because the test is for presence and not
// for value.
double LimitedTimeOfferFactory::AverageSpendings() const {
    if (m_averageOverride) {
        return *m_averageOverride;
    }
    const auto stats = ManagerCollection::Get<LifetimeStats>();
    return stats ? stats->LifetimePurchaseStats().AverageSpendings() : 0;
}

// Looks for the lowest price at or above the player's average, or the highest price when all are
// below it. With prices 1, 10, 5 and 20 and an average of 4, it starts at 1, moves up to 10 as 1
// is below 4, then down to 5, and returns index 2; the 20 is last and not considered.
int LimitedTimeOfferFactory::GetBundleFromAverageSpendings(const Vorlan::StoreProduct& product,
                                                           const Definition& def) const {
    const double average = AverageSpendings();
    int bestIndex = -1;
    double bestPrice = 0;
    const auto& options = product.ProductPurchasing();
    const auto& rows = def.Bundles().Bundles;
    // The last purchase option is never chosen by this rule.
    for (int index = 0; index + 1 < static_cast<int>(options.size()); ++index) {
        // Options and bundle rows are paired by position, so an option without a row of its own
        // cannot be chosen.
        if (index >= static_cast<int>(rows.size()) || !rows[index] || !rows[index]->IsUsed) {
            continue;
        }
        // An option whose price the billing service has not told yet counts as unpriced.
        const auto known = options[index].Price();
        const double price = known ? known->ToDouble() : 0;
        if (price <= 0) {
            continue;
        }
        // The first priced candidate is taken whatever it costs; the later ones are measured
        // against it.
        if (bestIndex == -1) {
            bestIndex = index;
            bestPrice = price;
        } else if (bestPrice < average) {
            // While the best price is below the average, any higher price is an improvement, even
            // one that overshoots; the branch below can bring it down again.
            if (price > bestPrice) {
                bestIndex = index;
                bestPrice = price;
            }
        } else if (price > average && price < bestPrice) {
            // Reached only once the best price is at or above the average. It moves down towards
            // the average but not to or below it, so a best price equal to the average is final.
            bestIndex = index;
            bestPrice = price;
        }
    }
    // With no candidate the answer is option 0, even if its row is unused or its price unknown. A
    // product with a single option always ends here, as the loop does not run for it. This rule
    // therefore never returns -1.
    return std::max(bestIndex, 0);
}

// The tier the player would be offered had they bought nothing from this event, or -1 if the
// product has no event or definition.
int LimitedTimeOfferFactory::GetBaseBundleTier(const Vorlan::StoreProduct& product) const {
    const std::string* event = m_ltoManager ? m_ltoManager->ProductIDToEventID().Find(product.Identifier) : nullptr;
    const auto def =
        event && m_ltoManager->Database() ? m_ltoManager->Database()->GetDefinitionByStringId(*event, false) : nullptr;
    if (!def) {
        return -1;
    }
    // Once needs its own path: GetBundleOnceTier looks up the purchase record itself, so passing
    // -1 as the last index would not hide an earlier purchase.
    if (def->Bundles().RepeatType == BundleRepeatType::Once) {
        return GetBundleFromAverageSpendings(product, *def);
    }
    return GetBundleTier(product, *def, -1);
}

// Returns a position among the product's purchase options, not among the definition's bundle rows,
// which may be fewer. The definition only has to exist. If two options share a name, the first one
// counts.
int LimitedTimeOfferFactory::GetBundleDataIndex(const std::string& productID, const std::string& bundleName) const {
    const std::string* event = m_ltoManager ? m_ltoManager->ProductIDToEventID().Find(productID) : nullptr;
    if (!event || !m_ltoManager->Database() || !m_ltoManager->Database()->GetDefinitionByStringId(*event, false)) {
        return -1;
    }
    const auto product = FindProduct(productID);
    if (!product) {
        return -1;
    }
    const auto& options = product->ProductPurchasing();
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options[index].Name == bundleName) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

// A null eventID means the event is found through the product. The bundle name is matched against
// the product's options and the position found is used for the rows, so option 4 of a definition
// with three rows gets the last row. An unknown name gives null.
std::shared_ptr<const Definition::BundleData> LimitedTimeOfferFactory::GetBundleData(const std::string& productID,
                                                                                     const std::string& bundleName,
                                                                                     const std::string* eventID) const {
    if (!m_ltoManager || !m_ltoManager->Database()) {
        return nullptr;
    }
    if (!eventID) {
        eventID = m_ltoManager->ProductIDToEventID().Find(productID);
        if (!eventID) {
            return nullptr;
        }
    }
    const auto def = m_ltoManager->Database()->GetDefinitionByStringId(*eventID, false);
    const auto product = FindProduct(productID);
    if (!def || !product) {
        return nullptr;
    }
    const auto& options = product->ProductPurchasing();
    for (std::size_t index = 0; index < options.size(); ++index) {
        if (options[index].Name == bundleName) {
            return GetBundleData(static_cast<int>(index), *def);
        }
    }
    return nullptr;
}

bool LimitedTimeOfferFactory::IsWeekdayEvent(const TopEmployeeEvent& lbEvent) {
    const DayOfWeek day = ZVKTime::ToDateTime(static_cast<double>(lbEvent.EndTimestamp)).GetDayOfWeek();
    return day >= DayOfWeek::Monday && day <= DayOfWeek::Thursday;
}

// Steps from a tournament's end back to its start, so the flag must describe the tournament whose
// end is passed in. One ending on Wednesday goes back three days to Sunday, and one ending on
// Sunday goes back four days to Wednesday.
DateTime LimitedTimeOfferFactory::SubtractTime(DateTime time, bool isWeekDayEvent) {
    return time - TimeSpan::FromDays(isWeekDayEvent ? 3 : 4);
}

std::shared_ptr<const TopEmployeeEvent> LimitedTimeOfferFactory::CurrentTournament() const {
    // The separate flag lets a null override stand for no tournament at all, instead of falling
    // back to the manager's.
    if (m_hasTournamentOverride) {
        return m_tournamentOverride;
    }
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    return tournaments ? tournaments->CurrentEvent() : nullptr;
}

// Counts the tournament periods from the offer's start up to the current tournament, 0 being the
// first. With a weekday tournament ending five days after the offer's start, the first step goes
// back three days and leaves two, and the next goes back four and passes the start, so the index
// is 1. The result is -1 without rows, without a tournament, or when the offer starts no more than
// 30 minutes before the tournament's end.
int LimitedTimeOfferFactory::GetLeaderboardIndex(const Definition& definition, const IInboxMessage& message) const {
    const auto tournament = CurrentTournament();
    if (definition.Leaderboards().empty() || !tournament) {
        return -1;
    }
    const int length = definition.EventData() ? definition.EventData()->EventLength : 0;
    // The message carries only its expiry, so the start is derived from the event's length;
    // changing that length moves the offer to other periods.
    const DateTime offerStart = message.ExpiryDate() - TimeSpan::FromDays(length);
    bool weekday = IsWeekdayEvent(*tournament);
    DateTime periodEnd = ZVKTime::ToDateTime(static_cast<double>(tournament->EndTimestamp));
    int index = -1;
    while ((periodEnd - offerStart).TotalMinutes() > LEADERBOARD_MIN_OVERLAP) {
        periodEnd = SubtractTime(periodEnd, weekday);
        // Three-day and four-day periods take turns, so the flag is flipped at each step and the
        // weekday is not tested again.
        weekday = !weekday;
        ++index;
    }
    const int rows = static_cast<int>(definition.Leaderboards().size());
    // Periods past the end reuse the last row. An index of -1 passes through unchanged and tells
    // callers there is no period.
    return index < rows ? index : rows - 1;
}

// The cutoff is the tournament's start. For a start at 12:00, an offer ending at 12:30 is kept and
// one ending at 12:29 is not.
std::vector<OfferRef> LimitedTimeOfferFactory::GetOffersForLeaderboard(const TopEmployeeEvent& lbEvent) {
    const DateTime cutoff =
        SubtractTime(ZVKTime::ToDateTime(static_cast<double>(lbEvent.EndTimestamp)), IsWeekdayEvent(lbEvent));
    std::vector<OfferRef> offers;
    for (const OfferRef& offer : GetTodaysOffers()) {
        if ((offer->EndTime() - cutoff).TotalMinutes() >= LEADERBOARD_MIN_OVERLAP) {
            offers.push_back(offer);
        }
    }
    return offers;
}

// A negative index is worked out from the event's message, which must then exist; an index of 0 or
// more needs no message. Null means no prize in this period, including when its row is marked
// unused. A used row gives a reward even if none of its tiers holds the collectable, with an empty
// tier list.
std::shared_ptr<const LimitedTimeOfferFactory::LeaderboardReward>
LimitedTimeOfferFactory::GetLeaderboardReward(const std::string& eventID, int leaderboardIndex) const {
    const auto def = m_ltoManager && m_ltoManager->Database()
                         ? m_ltoManager->Database()->GetDefinitionByStringId(eventID, false)
                         : nullptr;
    if (!def) {
        return nullptr;
    }
    if (leaderboardIndex < 0) {
        const auto* message = m_ltoManager->EventIDToInboxMessages().Find(eventID);
        if (!message || !*message) {
            return nullptr;
        }
        leaderboardIndex = GetLeaderboardIndex(*def, **message);
        if (leaderboardIndex < 0) {
            return nullptr;
        }
    }
    const auto* row = RowFor(def->Leaderboards(), leaderboardIndex);
    if (!row || !*row || !(*row)->IsUsed) {
        return nullptr;
    }
    auto reward = std::make_shared<LeaderboardReward>();
    reward->RewardID = def->EventData() ? def->EventData()->RewardID : "";
    reward->RewardType = def->EventData() ? def->EventData()->RewardType : LimitedTimeOfferType::All;
    PopulateLeaderboardRewardTiers(reward->RewardTierData, **row);
    return reward;
}

void LimitedTimeOfferFactory::PopulateLeaderboardRewardTiers(std::vector<Definition::RewardTierData>& list,
                                                             const Definition::LeaderboardData& leaderboard) {
    list.clear();
    for (const auto& tier : leaderboard.RewardTiers) {
        if (tier.HasEventCard) {
            list.push_back(tier);
        }
    }
}

// Goes through the manager's events directly and not through built offers, asking for each event's
// own current period with -1. Events without a prize in that period add nothing.
std::vector<std::shared_ptr<const LimitedTimeOfferFactory::LeaderboardReward>>
LimitedTimeOfferFactory::GetCurrentLeaderboardRewards() const {
    std::vector<std::shared_ptr<const LeaderboardReward>> rewards;
    if (!m_ltoManager) {
        return rewards;
    }
    for (const auto& [event, product] : m_ltoManager->EventIDToProductID()) {
        if (auto reward = GetLeaderboardReward(event, -1)) {
            rewards.push_back(std::move(reward));
        }
    }
    return rewards;
}

// Only the first offer in the list counts; later ones are ignored even if the first makes no
// override. Slots 1 to 3 all carry that offer, so a slot's Offer being set does not mean its
// collectable is replaced.
std::optional<LimitedTimeOfferFactory::FomoRewardOverrides>
LimitedTimeOfferFactory::GetFomoRewardOverrides(const std::vector<OfferRef>& offers) const {
    if (offers.empty() || !offers.front()) {
        return std::nullopt;
    }
    const OfferRef& offer = offers.front();
    if (!offer->FomoData() || offer->FomoData()->OverrideType == FomoOverrideType::Normal) {
        return std::nullopt;
    }
    FomoRewardOverrides overrides;
    overrides.Offer = offer;
    for (int rarity = 1; rarity <= 3; ++rarity) {
        overrides.Overrides[rarity].Offer = offer;
    }
    const auto& fomo = *offer->FomoData();
    // Puts the featured collectable into the one slot that matches its rarity: a rare one fills
    // slot 2, while slots 1 and 3 keep no collectable. A missing collectable or another rarity
    // cancels the whole override.
    if (fomo.OverrideType == FomoOverrideType::AutoOverride) {
        const auto& event = offer->EventData();
        auto collectable = event ? ICollectableUtils::GetCollectable(event->RewardType, event->RewardID) : nullptr;
        if (!collectable) {
            return std::nullopt;
        }
        const Rarity rarity = collectable->Rarity();
        if (rarity != Rarity::Common && rarity != Rarity::Rare && rarity != Rarity::Epic) {
            ZVKLog::Error("ICollectable missing Rarity. ID: {0}", collectable->Id());
            return std::nullopt;
        }
        FomoRewardOverride& slot = overrides.Overrides[rarity == Rarity::Common ? 1 : rarity == Rarity::Rare ? 2 : 3];
        slot.CollectableId = collectable->Id();
        slot.CollectableType = FomoTypeOf(event->RewardType);
        // Moved last because the ID above is still read through this pointer.
        slot.Collectable = std::move(collectable);
    } else if (fomo.OverrideType == FomoOverrideType::ManualOverride) {
        // The order here decides the slots: entry 0 goes to slot 1 for common, and so on. The
        // strings are only pointed to, and the offer's daily-store data owns them.
        const std::array<std::pair<LimitedTimeOfferType, const std::string*>, 3> manual = {
            {{fomo.CommonCardType, &fomo.CommonCardID},
             {fomo.RareCardType, &fomo.RareCardID},
             {fomo.EpicCardType, &fomo.EpicCardID}}};
        for (int index = 0; index < 3; ++index) {
            FomoRewardOverride& slot = overrides.Overrides[index + 1];
            slot.CollectableId = *manual[index].second;
            slot.CollectableType = FomoTypeOf(manual[index].first);
            // Each slot is filled on its own, so its ID and type are set whether or not the lookup
            // finds a collectable.
            slot.Collectable = ICollectableUtils::GetCollectable(manual[index].first, slot.CollectableId);
        }
    }
    return overrides;
}

} // namespace vusk::game
