/*
 * Keeps the announced leaderboard events, chooses the one on show, and holds its rows, the
 * finished results and the offers remembered at match-up. A platform refresh rebuilds the events
 * in PopulateWithEvents; RetrieveEventResults and RefreshResultsForCurrentEvent then ask the game
 * server for rows, which arrive in ParseEventData. The player's own row is one shared object,
 * m_userScore, which the board holds by pointer, so a change to it shows there at once. Claiming a
 * result removes it and lets SelectCurrentEvent choose again.
 */
#include "game/events/LeaderboardEventManagerBase.h"

#include "base/Format.h"
#include "base/Json.h"
#include "engine/Engine.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/analytics/EconomyTracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/gameserver/UserService.h"
#include "game/inbox/InboxManager.h"
#include "game/offers/LimitedTimeOfferManager.h"
#include "game/offers/fomo/FomoStoreManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"

#include <algorithm>
#include <charconv>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;
using Vorlan::Tessix::Services::LimitedTimeEventService;
using Vorlan::Tessix::Services::TimeService;

namespace {

// On the same scale as an event's EndTimestamp, so the two are compared and subtracted directly.
std::int64_t ServerNowRaw() {
    return TimeService::Current().ComputedCurrentServerTimeRaw();
}

} // namespace

// Writes two parallel lists: the index at one position belongs to the event ID at the same
// position. IDs A and C with indices 0 and 2 become one list of A, C and one of 0, 2.
std::string LeaderboardEventManagerBase::LeaderboardOfferEvent::ToJson() const {
    JsonArray ids;
    for (const std::string& id : OfferEventIDs) {
        ids.emplace_back(id);
    }
    JsonArray indices;
    for (int index : OfferLeaderboardIndexs) {
        indices.emplace_back(index);
    }
    return JSON::Serialise(JsonObject{{"OfferEventIDs", std::move(ids)},
                                      {"OfferLeaderboardIndexs", std::move(indices)},
                                      {"LastMatchUpTimeStamp", static_cast<double>(LastMatchUpTimeStamp)}});
}

std::optional<LeaderboardEventManagerBase::LeaderboardOfferEvent>
LeaderboardEventManagerBase::LeaderboardOfferEvent::FromJson(std::string_view text) {
    // Only text that holds no object gives nothing. A missing list is left empty and a missing
    // time becomes 0.
    const JsonValue data = JSON::Deserialise(text);
    if (!data.AsObject()) {
        return std::nullopt;
    }
    LeaderboardOfferEvent record;
    if (const JsonArray* ids = data["OfferEventIDs"].AsArray()) {
        for (const JsonValue& id : *ids) {
            // An element of another kind still takes its place, as an empty ID, because dropping
            // it would shift the later IDs against their indices.
            record.OfferEventIDs.push_back(id.AsString().value_or(""));
        }
    }
    if (const JsonArray* indices = data["OfferLeaderboardIndexs"].AsArray()) {
        for (const JsonValue& index : *indices) {
            record.OfferLeaderboardIndexs.push_back(index.AsInt().value_or(0));
        }
    }
    record.LastMatchUpTimeStamp = static_cast<float>(data["LastMatchUpTimeStamp"].AsDouble().value_or(0));
    return record;
}

// Starts from an empty state and then adds the handlers that keep it up to date. The online
// service and the offers may each be absent, which is why later methods check the remembered
// pointers before use.
void LeaderboardEventManagerBase::Initialise() {
    m_events.clear();
    m_eventResults.clear();
    m_leaderboardEntries.clear();
    m_leaderboardEntries.reserve(20);
    m_userScore->IsLocalScore = true;
    m_currentEventID = INVALID_EVENT_ID;
    m_initialised = true;
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        m_onlineServiceManager = online.Get();
        if (OnlineServiceRefresher* refresher = online->Refresher()) {
            // Through this handler new platform events reach m_events, each time the refresher
            // completes its Events step.
            refresher->RefreshStepCompleted.Add(this, &LeaderboardEventManagerBase::RefreshStepCompleted);
        }
        if (auto* users = online->GetTessixService<Vorlan::Tessix::Services::UserService>()) {
            users->LoginChanged.Add(this, &LeaderboardEventManagerBase::HandleLoginChanged);
        }
    }
    if (const auto offers = ManagerCollection::Get<LimitedTimeOfferManager>()) {
        m_limitedTimeOfferManager = offers.Get();
        offers->OnOffersUpdated.Add(this, &LeaderboardEventManagerBase::UpdateBadge);
    }
}

void LeaderboardEventManagerBase::Shutdown() {
    // Without the online service Initialise added neither of these two handlers, so there is
    // nothing to remove.
    if (m_onlineServiceManager) {
        if (OnlineServiceRefresher* refresher = m_onlineServiceManager->Refresher()) {
            refresher->RefreshStepCompleted.RemoveAll(this);
        }
        if (auto* users = m_onlineServiceManager->GetTessixService<Vorlan::Tessix::Services::UserService>()) {
            users->LoginChanged.RemoveAll(this);
        }
    }
}

void LeaderboardEventManagerBase::HandleLoginChanged(const Vorlan::Tessix::UserRef& user) {
    // A null user leaves the last ID in place. GameServerUserId falls back on that ID while the
    // game server has no user.
    if (user) {
        m_userScore->id = user->TessixID();
    }
}

void LeaderboardEventManagerBase::RefreshStepCompleted(OnlineServiceRefresher::RefreshStep step) {
    if (step == OnlineServiceRefresher::RefreshStep::Events) {
        PopulateWithEventsFromTessix();
    }
}

bool LeaderboardEventManagerBase::HasUndisplayedEventResults() const {
    // The same test by which SelectCurrentEvent prefers finished events, so both agree on which
    // results still wait to be shown.
    return std::ranges::any_of(m_eventResults,
                               [](const auto& result) { return result->IsReady() && !result->Displayed; });
}

bool LeaderboardEventManagerBase::HasDefenseResultsWithKeys() const {
    return std::ranges::any_of(m_unreadDefenseResults, [](const auto& result) { return result.GetScore() > 0; });
}

// Goes negative once the event has ended: an end at 1000 seen at 1030 gives -30. Without an event
// it is 0, so callers that must tell the two apart check the event first, as CheckForExpiredEvent
// does.
int LeaderboardEventManagerBase::RemainingSecondsInCurrentEvent() const {
    if (!m_currentEvent) {
        return 0;
    }
    return static_cast<int>(m_currentEvent->EndTimestamp - ServerNowRaw());
}

// Without the platform service the list stays empty, and PopulateWithEvents then drops the events
// known so far.
void LeaderboardEventManagerBase::PopulateWithEventsFromTessix() {
    auto* service =
        m_onlineServiceManager ? m_onlineServiceManager->GetTessixService<LimitedTimeEventService>() : nullptr;
    std::vector<Vorlan::Tessix::LimitedTimeEventRef> platformEvents;
    if (service) {
        for (const auto& [id, event] : service->CurrentEvents()) {
            platformEvents.push_back(event);
        }
    }
    PopulateWithEvents(platformEvents);
}

// Rebuilds the events from what the platform announces, leaving out null ones, those that cannot
// be parsed and those that TakesEvent turns down. It does not choose a current event; that is left
// to SelectCurrentEvent.
void LeaderboardEventManagerBase::PopulateWithEvents(
    const std::vector<Vorlan::Tessix::LimitedTimeEventRef>& platformEvents) {
    // The results go together with the events they point to, and RetrieveEventResults makes them
    // again from the inbox. m_currentEvent holds its own share of the old event, so it stays
    // usable until another one is chosen.
    m_events.clear();
    m_eventResults.clear();
    for (const auto& platformEvent : platformEvents) {
        if (!platformEvent) {
            continue;
        }
        auto event = std::make_shared<TopEmployeeEvent>();
        if (!event->ParseTessixEvent(*platformEvent)) {
            continue;
        }
        // The derived manager decides what belongs to it: LeaderboardEventManager takes only
        // events whose type is empty.
        if (TakesEvent(*event)) {
            ZVKLog::Debug("Add event {0}:{1}:{2}", event->ID, event->Partitions.size(), event->LeaderboardName);
            m_events.push_back(std::move(event));
        } else {
            ZVKLog::Debug("Did not add lb event {0} because it's type is {1}", event->ID, event->EventType);
        }
    }
    // A cached record is dropped two weeks after its last match-up, unless its event is still announced.
    const DateTime now = TimeService::Current().ComputedCurrentServerTime();
    std::erase_if(m_cachedOffers, [&](const auto& entry) {
        const TimeSpan age = now - ZVKTime::ToDateTime(entry.second.LastMatchUpTimeStamp);
        // A record of 13 days and 23 hours is kept and one of 14 days counts as old. Being old is
        // not enough: while its event is in m_events the record stays.
        const bool old = age.Ticks() / TimeSpan::TICKS_PER_DAY >= 14;
        const bool announced =
            std::ranges::any_of(m_events, [&](const auto& event) { return event->ID == entry.first; });
        return old && !announced;
    });
    QueueSave();
}

// Finished results that the player has not seen come first, the earliest end before the others, so
// they are shown in the order in which they ended. With none waiting, the running event with the
// latest end is taken. Results that ended at 100 and 200 give the one of 100; without them, events
// ending at 900 and 1000 give the one of 1000.
void LeaderboardEventManagerBase::SelectCurrentEvent() {
    m_currentEventID = INVALID_EVENT_ID;
    m_currentEvent = nullptr;
    std::shared_ptr<TopEmployeeEvent> candidate;
    for (const auto& result : m_eventResults) {
        if (result->IsReady() && !result->Displayed && result->Event &&
            (!candidate || result->Event->EndTimestamp < candidate->EndTimestamp)) {
            candidate = result->Event;
        }
    }
    // Running events are looked at only when no result waits. An event that ends exactly now no
    // longer counts as running.
    if (!candidate) {
        const std::int64_t now = ServerNowRaw();
        for (const auto& event : m_events) {
            if (event->EndTimestamp > now && (!candidate || event->EndTimestamp > candidate->EndTimestamp)) {
                candidate = event;
            }
        }
    }
    // The candidate is null when nothing is waiting or running, which leaves the manager without
    // an event.
    SetCurrentEvent(candidate);
}

// Rank, score and rows belong to a single event, so they are wiped here, and m_hasLeaderboards
// stays false until ParseEventData brings rows for the new one. A null event only resets the ID
// and returns.
void LeaderboardEventManagerBase::SetCurrentEvent(std::shared_ptr<TopEmployeeEvent> leaderboardEvent) {
    const int previous = m_currentEventID;
    m_currentEvent = std::move(leaderboardEvent);
    if (!m_currentEvent) {
        m_currentEventID = INVALID_EVENT_ID;
        return;
    }
    m_currentEventID = m_currentEvent->ID;
    m_userScore->ClearScore();
    m_hasLeaderboards = false;
    m_leaderboardEntries.clear();
    ZVKLog::Info("LeaderboardEventManager::SetCurrentEvent Event has changed Prev: {0}, Curr: {1}", previous,
                 m_currentEventID);
    UpdateBadge();
    // Raised last, so that listeners find the new event, the emptied board and the updated badge
    // already in place.
    if (m_currentEventID != previous) {
        CurrentEventChanged.Raise();
    }
}

bool LeaderboardEventManagerBase::DoesCurrentEventStillExist() const {
    // Compared by ID, not by pointer, because each platform refresh builds new event objects for
    // the same events.
    return std::ranges::any_of(m_events, [this](const auto& event) { return event->ID == m_currentEventID; });
}

// Announces the end of the current event once, with FiredEventEnd as the mark. Without a listener
// the mark is not set, so the end is still announced when somebody starts to listen later.
void LeaderboardEventManagerBase::CheckForExpiredEvent() {
    if (!m_currentEvent || RemainingSecondsInCurrentEvent() > 0 || m_currentEvent->FiredEventEnd ||
        !CurrentEventExpired.HasListeners()) {
        return;
    }
    CurrentEventExpired.Raise();
    m_currentEvent->FiredEventEnd = true;
    if (OnlineServiceRefresher* refresher = m_onlineServiceManager ? m_onlineServiceManager->Refresher() : nullptr) {
        // The delay is drawn at random, so games whose event ends at the same moment do not all
        // ask the server again together.
        refresher->SetRefreshDelay(engine::GameRandom().Range(5, 31));
    }
}

engine::Routine LeaderboardEventManagerBase::RefreshResultsForCurrentEvent() {
    // An event that is still announced is kept, since choosing anew would wipe its board. The
    // choice has to come before the request, which names the current ID.
    if (m_currentEventID == INVALID_EVENT_ID || !DoesCurrentEventStillExist()) {
        SelectCurrentEvent();
    }
    EventService* service = m_onlineServiceManager ? m_onlineServiceManager->GetEventService() : nullptr;
    if (!service) {
        co_return;
    }
    co_await CollectEventData(service->RefreshEvents(static_cast<std::int64_t>(m_currentEventID)));
}

// Waits for the reply and passes it on. A failed request changes nothing, so the board keeps the
// rows it had.
engine::Routine LeaderboardEventManagerBase::CollectEventData(
    std::shared_ptr<AppServer::AsyncOperation<std::vector<EventData>>> operation) {
    if (!operation) {
        co_return;
    }
    co_await AppServer::BasicAsyncOperation::Wait(operation);
    if (operation->IsSuccessful()) {
        const auto& request = operation->GetRequest();
        // Nothing else reads the rows: they are moved into the board rather than copied, dungeons and all.
        ParseEventData(operation->TakeData(), request ? request->ResponseData() : nullptr);
    }
}

// Gives the ID by which the player's own row is recognised among the rows of a reply. The game
// server's user is preferred; until there is one, the ID from the platform login serves.
std::int64_t LeaderboardEventManagerBase::GameServerUserId() const {
    AppServer::UserService* users = m_onlineServiceManager && m_onlineServiceManager->AppServerManager()
                                        ? m_onlineServiceManager->AppServerManager()->UserService()
                                        : nullptr;
    return users && users->User() ? users->User()->TessixID : m_userScore->id;
}

// Handles one reply of the game server. Its energy and store parts go to their managers first;
// then each event's rows go to the result of the same ID, if there is one, and to the board if the
// event is the current one. A finished event whose result is on show gets both.
void LeaderboardEventManagerBase::ParseEventData(std::vector<EventData> events, const JsonObject* response) {
    if (response) {
        // The energy manager reads only the reply's "energy"; the rest holds every row's dungeon, far too much to
        // copy for it.
        if (const JsonValue* member = response->Find("energy")) {
            if (const auto energy = ManagerCollection::Get<EnergyManager>()) {
                JsonObject energyOnly;
                energyOnly.insert_or_assign("energy", *member);
                energy->ParseEnergyRequest(JsonValue(std::move(energyOnly)));
            }
        }
        if (const auto store = ManagerCollection::Get<FomoStoreManager>()) {
            store->ProcessStoreResponse(*response);
        }
    }
    for (EventData& data : events) {
        // An event without a list is skipped, but an empty list is not: for the current event it
        // still marks the board as loaded and raises CurrentEventFullyLoaded.
        if (!data.lb) {
            ZVKLog::Debug("Leaderboard response requires event_id and scores list");
            continue;
        }
        for (const auto& result : m_eventResults) {
            if (result->Event && result->Event->ID == data.id) {
                // Has to run before the board is filled, because the loop below moves the rows out
                // of the list.
                result->LoadLeaderboardData(*data.lb);
                break;
            }
        }
        if (!m_currentEvent || m_currentEvent->ID != data.id) {
            continue;
        }
        if (data.lb->size() <= 3) {
            ZVKLog::Debug("Leaderboard received for current event only has {0} scores", data.lb->size());
        }
        const std::int64_t userId = GameServerUserId();
        for (LeaderboardEntry& row : *data.lb) {
            // The board shows one partition at a time. When it holds rows of partition 1 and a row
            // of partition 2 arrives, the old rows are cleared and 2 becomes the board's
            // partition.
            if (row.partition != m_leaderboardPartition) {
                m_leaderboardEntries.clear();
                m_leaderboardPartition = row.partition;
            }
            std::shared_ptr<LeaderboardEntry> keep;
            if (row.id == userId) {
                m_userScore->UpdateRankAndScore(row);
                // Set after UpdateRankAndScore, which also copies the row's own Tier and would
                // overwrite this one. A rank without a tier gives 0.
                const auto tier = m_currentEvent->GetTierForRank(row.partition, row.rank);
                m_userScore->Tier = tier ? tier->ID : 0;
                m_userScore->IsLocalScore = true;
                // The name and the dungeon are taken only where we have none, so what the player's
                // row already holds is not replaced by the server's copy.
                if (m_userScore->alias.empty()) {
                    m_userScore->alias = row.alias;
                }
                if (!m_userScore->u) {
                    m_userScore->u = row.u;
                }
                TakeServerFaction(row);
                AdjustOwnRow();
                // Raised once the standing, tier and faction are in place, since listeners may
                // read them from m_userScore.
                OnUserScoreChanged.Raise(m_userScore->Tier, m_userScore->rank);
                keep = m_userScore;
            } else {
                keep = std::make_shared<LeaderboardEntry>(std::move(row));
            }
            // An earlier copy of the same player goes before the new row is added, so an ID stands
            // in the board once. The ID is read from keep because row may have been moved from.
            std::erase_if(m_leaderboardEntries, [&](const auto& entry) { return entry->id == keep->id; });
            m_leaderboardEntries.push_back(keep);
        }
        SortAndTrimLeaderboard();
        // Set before the event is raised, so that a listener that asks finds the board loaded.
        m_hasLeaderboards = true;
        CurrentEventFullyLoaded.Raise();
    }
}

// Puts the best rows first and cuts a board of more than UNTRIMMED_ROWS rows down to those worth
// showing. Which rows stay depends on whether the player is ranked, so m_userScore must be up to
// date before the call.
void LeaderboardEventManagerBase::SortAndTrimLeaderboard() {
    std::ranges::stable_sort(m_leaderboardEntries, [](const auto& a, const auto& b) { return *a < *b; });
    if (static_cast<int>(m_leaderboardEntries.size()) <= UNTRIMMED_ROWS) {
        return;
    }
    std::vector<std::shared_ptr<LeaderboardEntry>> kept;
    kept.reserve(UNTRIMMED_ROWS + 1);
    // An unranked player has no neighbourhood to show, so the first UNTRIMMED_ROWS rows stay,
    // without the player's own.
    if (m_userScore->rank < 1) {
        for (const auto& entry : m_leaderboardEntries) {
            if (static_cast<int>(kept.size()) >= UNTRIMMED_ROWS) {
                break;
            }
            if (entry != m_userScore) {
                kept.push_back(entry);
            }
        }
    } else {
        for (const auto& entry : m_leaderboardEntries) {
            // A ranked player sees the top three and the rows around them. At rank 50 these are
            // ranks 1 to 3 and those at most RANK_WINDOW away from 50, the latter only from the
            // player's own partition.
            const bool top = entry->rank < 4;
            const bool near =
                std::abs(entry->rank - m_userScore->rank) <= RANK_WINDOW && entry->partition == m_userScore->partition;
            if (top || near) {
                kept.push_back(entry);
            }
        }
    }
    m_leaderboardEntries = std::move(kept);
}

// Builds a result for each finished event that has an inbox message, asks the platform for its
// prize and the game server for its rows, and then lets SelectCurrentEvent choose. It needs the
// events from PopulateWithEvents and a logged-in game server user. A second call waits until the
// first has finished.
engine::Routine LeaderboardEventManagerBase::RetrieveEventResults() {
    co_await engine::Until([this] { return !m_isRetrievingResults; });
    m_isRetrievingResults = true;
    // Resets the flag on each way out, the early returns included. Left set, it would make later
    // calls wait forever.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_isRetrievingResults};

    const auto inbox = ManagerCollection::Get<InboxManager>();
    if (!inbox) {
        co_return;
    }
    const std::vector<InboxMessageRef> messages = inbox->GetMessages(InboxMessageType::LeaderboardEvent);
    if (messages.empty()) {
        co_return;
    }
    AppServer::UserService* users = m_onlineServiceManager && m_onlineServiceManager->AppServerManager()
                                        ? m_onlineServiceManager->AppServerManager()->UserService()
                                        : nullptr;
    if (!users || !users->User()) {
        ZVKLog::Warning("Tried to get event results while not logged in to dedicated server");
        co_return;
    }
    auto* platform = m_onlineServiceManager->GetTessixService<LimitedTimeEventService>();
    if (!platform) {
        co_return;
    }
    std::vector<std::int64_t> eventIds;
    std::vector<std::shared_ptr<Vorlan::Tessix::AsyncTessixOperation<LimitedTimeEventService::RankedRewardResult>>>
        requests;
    eventIds.reserve(messages.size());
    requests.reserve(messages.size());
    for (const InboxMessageRef& message : messages) {
        const auto platformEvent = platform->CurrentEvents().find(message->EventID());
        // A message is passed over when the platform no longer lists its event or when m_events
        // lacks it, for instance because TakesEvent turned it down.
        if (platformEvent == platform->CurrentEvents().end()) {
            continue;
        }
        const auto event = std::ranges::find_if(m_events, [&](const auto& e) { return e->ID == message->EventID(); });
        if (event == m_events.end()) {
            ZVKLog::Debug("Missing TournamentEvent for LTE {0}", message->EventID());
            continue;
        }
        // A result that is already complete is kept instead of being asked for again, which also
        // preserves its Displayed mark.
        const bool ready = std::ranges::any_of(m_eventResults, [&](const auto& result) {
            return result->Event && result->Event->ID == message->EventID() && result->IsReady();
        });
        if (ready) {
            continue;
        }
        auto result = std::make_shared<TopEmployeeResult>(*event, users->User()->TessixID, message->TypedMessageID());
        m_eventResults.push_back(result);
        // The result is held by the completion, so a refresh that rebuilds the list leaves it harmlessly alone.
        auto request = platform->GetRankedRewardData(
            *platformEvent->second,
            [result](const LimitedTimeEventService::RankedRewardResult& reply) { result->ParseTessixResult(reply); });
        // Without a request there is nothing to wait for, but the result stays in the list and its
        // rows are still asked for.
        if (request) {
            requests.push_back(std::move(request));
        }
        eventIds.push_back(message->EventID());
    }
    if (eventIds.empty()) {
        co_return;
    }
    // The prizes must have arrived before SelectCurrentEvent looks at IsReady, so all requests are
    // waited for here.
    for (const auto& request : requests) {
        co_await request;
    }
    if (EventService* service = m_onlineServiceManager->GetEventService()) {
        // The reply reaches the new results through ParseEventData, which finds them in
        // m_eventResults by event ID.
        co_await CollectEventData(service->RefreshEvents(eventIds));
    }
    SelectCurrentEvent();
}

std::shared_ptr<Chest> LeaderboardEventManagerBase::MakePrizeChest(const std::string& chestID) const {
    const auto chests = ManagerCollection::Get<ChestManager>();
    // Null for an empty ID or without a ChestManager; ProcessLeaderboardReward treats that as a
    // prize that cannot be paid.
    return chests && !chestID.empty() ? chests->MakeChest(chestID, false) : nullptr;
}

// Claims the inbox message of a finished event, gives out its chest, and moves on to the next
// event. The message is claimed before the chest is given, so a refused claim pays nothing.
void LeaderboardEventManagerBase::ClaimLeaderboardReward(const std::shared_ptr<TopEmployeeResult>& result) {
    if (!result || !result->Event) {
        return;
    }
    ZVKLog::Info("Claiming LeaderboardReward for eventID {0} and current ID is {1}", result->Event->ID,
                 HasEvent() ? std::to_string(m_currentEventID) : std::string("?"));
    // A lower number is the better rank: 12 replaces 30. This comes before the inbox is asked, so
    // the record stands even if the claim fails below.
    if (result->UserScore.rank < m_previousCareerBestRank) {
        m_previousCareerBestRank = result->UserScore.rank;
        QueueSave();
    }
    const auto inbox = ManagerCollection::Get<InboxManager>();
    const InboxMessageRef message =
        inbox ? inbox->GetLeaderboardRewardMessage(result->Event->ID, result->RewardMessageID) : nullptr;
    // A message that is missing, already read or refused by the inbox ends the claim here, and the
    // result stays in the list.
    if (!message || message->IsRead() || !inbox->ClaimMessage(message)) {
        return;
    }
    const int tier = result->UserTier ? result->UserTier->ID : 0;
    // The cached offer is erased only after the prize has been given out. When the chest cannot be
    // made the record stays, as the right side of the condition is not evaluated.
    if (ProcessLeaderboardReward(result->Reward.ChestReward, result->Event->ID, tier, result->UserScore.rank) &&
        m_cachedOffers.erase(result->Event->ID) > 0) {
        ZVKLog::Info("Removing cached offer with eventID {0}", result->Event->ID);
        QueueSave();
    }
    if (MissionTracker* missions = MissionTracker::Get()) {
        missions->CompetedInLeaderBoard();
    }
    // A refresh while the result showed may have rebuilt it as another copy: every copy of the claimed prize goes.
    std::erase_if(m_eventResults, [&](const auto& pending) {
        return pending == result || (pending->Event && pending->Event->ID == result->Event->ID &&
                                     pending->RewardMessageID == result->RewardMessageID);
    });
    // The claimed result no longer takes part, so the next unseen result or a running event
    // becomes current.
    SelectCurrentEvent();
}

// Makes the chest, records it for tracking and hands it to the reward flow. An ID that gives no
// chest is reported and returns false. PaysPVEEventChests lets the derived manager tell the flow
// which kind of event pays.
bool LeaderboardEventManagerBase::ProcessLeaderboardReward(const std::string& chestID, std::int64_t /*lbEventID*/,
                                                           int lbRewardTier, int /*lbRank*/) {
    const auto chest = MakePrizeChest(chestID);
    if (!chest) {
        CrashlyticsCustomExceptionLogging::Report("FailedToProcessRewardException",
                                                  Format("Chest {0} does not exist", chestID));
        return false;
    }
    EconomyTracking::FinalLeaderboardRewardGained(*chest, lbRewardTier, EconomyTracking::Context::LeaderboardChest);
    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
        flow->ObtainChest(chest, EconomyTracking::Context::PvP_Event, nullptr, PaysPVEEventChests());
    }
    return true;
}

// Rebuilds the list of raids on the player's dungeon from the inbox. Attackers are looked up among
// the rows of the board, so their rows are found only if the board was loaded before.
engine::Routine LeaderboardEventManagerBase::RetrieveDefenseResults() {
    co_await engine::Until([this] { return !m_isGettingDefenseResults; });
    m_isGettingDefenseResults = true;
    m_unreadDefenseResults.clear();
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        for (InboxMessageRef& message : inbox->GetMessages(InboxMessageType::Raided)) {
            // A message without a sender gets -1. A sender who is not on the board is passed on
            // with a null row.
            const std::int64_t sender = IInboxMessageExtentions::GetInt64(*message, "sender_id", -1);
            const auto row =
                std::ranges::find_if(m_leaderboardEntries, [sender](const auto& entry) { return entry->id == sender; });
            m_unreadDefenseResults.emplace_back(std::move(message),
                                                row != m_leaderboardEntries.end() ? row->get() : nullptr);
        }
    }
    m_isGettingDefenseResults = false;
}

// Asks the server to reset the raid messages and empties our list. Without an event service only
// the list is emptied, and DefenseResultsCleared is raised either way.
void LeaderboardEventManagerBase::MarkDefenseResultsAsRead() {
    if (EventService* service = m_onlineServiceManager ? m_onlineServiceManager->GetEventService() : nullptr) {
        service->ResetRaidedMessages();
    }
    m_unreadDefenseResults.clear();
    DefenseResultsCleared.Raise();
}

// Remembers which offers were on sale when the player was matched, by event ID, so that they can
// still be found when the event is over. A later match-up in the same event replaces the lists.
void LeaderboardEventManagerBase::CacheOffersAtMatchUp() {
    const auto key = static_cast<std::int64_t>(m_currentEventID);
    // Must be asked before the record is fetched, because operator[] adds a missing one.
    const bool known = m_cachedOffers.contains(key);
    ZVKLog::Info(known ? "Updating offer for event {0}" : "Caching new offer for event {0}", key);
    LeaderboardOfferEvent& record = m_cachedOffers[key];
    const std::int64_t now = ServerNowRaw();
    // Once the event has ended, the offers from the last match-up before its end stay as they are.
    if (!m_currentEvent || m_currentEvent->EndTimestamp < now) {
        return;
    }
    record.LastMatchUpTimeStamp = static_cast<float>(now);
    record.OfferEventIDs.clear();
    record.OfferLeaderboardIndexs.clear();
    if (m_limitedTimeOfferManager) {
        for (const auto& offer : m_limitedTimeOfferManager->GetOffersForLeaderboard(*m_currentEvent)) {
            // Only the first offer of each event ID is saved, and only with an index of 0 or more.
            // Offers A at 0, A at 1, B at -1 and C at 2 leave the IDs A and C with the indices 0
            // and 2.
            if (std::ranges::find(record.OfferEventIDs, offer->EventID()) != record.OfferEventIDs.end()) {
                ZVKLog::Debug("Already saved EventID {0}", offer->EventID());
            } else if (offer->LeaderboardIndex() < 0) {
                ZVKLog::Warning("LeaderboardIndex: {0} < 0 for event {1} eventEnd {2} offerEnd {3}",
                                offer->LeaderboardIndex(), offer->EventID(),
                                ZVKTime::ToDateTime(static_cast<double>(m_currentEvent->EndTimestamp)).ToString(),
                                offer->EndTime().ToString());
            } else {
                record.OfferEventIDs.push_back(offer->EventID());
                record.OfferLeaderboardIndexs.push_back(offer->LeaderboardIndex());
            }
        }
    }
    QueueSave();
}

void LeaderboardEventManagerBase::TakeServerFaction(const LeaderboardEntry& row) {
    // Taking standings copies no faction, yet the own row is drawn with the school the server holds for the player;
    // a row that names none leaves the one we have.
    if (row.faction != Faction::Null) {
        m_userScore->faction = row.faction;
    }
}

// Puts the standing from an attack's reply into the player's row and makes sure that the board
// holds that row. The caller names the partition whose tiers apply.
void LeaderboardEventManagerBase::ApplyScoreReply(std::int64_t eventId, LeaderboardEntry row, int partitionForTier) {
    // The wait for the reply may outlast the event; its row then belongs to no board we show, and the refresh that
    // follows brings the current one.
    if (!m_currentEvent || m_currentEventID != eventId) {
        return;
    }
    const auto tier = m_currentEvent->GetTierForRank(partitionForTier, row.rank);
    row.Tier = tier ? tier->ID : 0;
    m_userScore->UpdateRankAndScore(row);
    TakeServerFaction(row);
    OnUserScoreChanged.Raise(m_userScore->Tier, m_userScore->rank);
    const std::int64_t userId = GameServerUserId();
    bool replaced = false;
    for (auto& entry : m_leaderboardEntries) {
        // Swaps any copy under the player's ID for the shared m_userScore, so that later updates
        // show on the board without another search.
        if (entry->id == userId) {
            entry = m_userScore;
            replaced = true;
        }
    }
    if (!replaced) {
        m_leaderboardEntries.push_back(m_userScore);
    }
    // Replacing two copies by the one row leaves it twice in the list.
    std::vector<std::shared_ptr<LeaderboardEntry>> unique;
    for (const auto& entry : m_leaderboardEntries) {
        if (entry != m_userScore || std::ranges::find(unique, m_userScore) == unique.end()) {
            unique.push_back(entry);
        }
    }
    m_leaderboardEntries = std::move(unique);
    SortAndTrimLeaderboard();
    if (m_onlineServiceManager) {
        // Asks for fresh data at once, as the new score may have moved other rows too, and the
        // reply covers only the player's.
        m_onlineServiceManager->RefreshServicesImmediately();
    }
    if (const auto profile = Profile::Instance()) {
        profile->ProcessSaveQueueNow(false, false);
    }
}

// The badge shows while the most recent offer has tournament rewards and is not the one the player
// saw last.
void LeaderboardEventManagerBase::UpdateBadge() {
    const auto offer = m_limitedTimeOfferManager ? m_limitedTimeOfferManager->GetMostRecentOffer() : nullptr;
    m_hasPaygradesBadge = offer && offer->HasTournamentRewards() && offer->GUID() != m_lastSeenOffer;
}

// Marks the most recent offer as seen. When there is no offer at all, the remembered one is
// forgotten. Nothing is raised or saved unless the remembered offer changed.
void LeaderboardEventManagerBase::ClearBadge() {
    const auto offer = m_limitedTimeOfferManager ? m_limitedTimeOfferManager->GetMostRecentOffer() : nullptr;
    bool changed = false;
    if (offer) {
        if (offer->GUID() != m_lastSeenOffer && offer->HasTournamentRewards()) {
            m_lastSeenOffer = offer->GUID();
            changed = true;
        }
    } else if (!m_lastSeenOffer.empty()) {
        m_lastSeenOffer.clear();
        changed = true;
    }
    if (changed) {
        // Works from m_lastSeenOffer, so it must follow the change above and precede the event
        // that tells listeners to look.
        UpdateBadge();
        BadgesChanged.Raise();
        QueueSave();
    }
}

void LeaderboardEventManagerBase::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

// The keys come from the derived manager, so each kind of event can keep its own rank and offers
// in the same storage.
void LeaderboardEventManagerBase::SaveProfile() {
    KeyValueStorage::SetValue(BestRankKey(), m_previousCareerBestRank);
    const auto offers = KeyValueStorage::GrabDictionary(OfferCacheKey());
    // Emptied first, so that records erased from m_cachedOffers also disappear from storage.
    offers->BulkClear();
    for (const auto& [id, record] : m_cachedOffers) {
        offers->BulkSet(std::to_string(id), record.ToJson());
    }
    offers->FinishBulk();
    KeyValueStorage::SetValue(LastSeenOfferKey(), m_lastSeenOffer);
}

// Reads back what SaveProfile wrote; without a stored rank the best rank is NO_BEST_RANK. One
// unreadable offer record stops the load with an exception instead of being skipped.
void LeaderboardEventManagerBase::LoadProfile() {
    m_previousCareerBestRank = KeyValueStorage::GetValue<int>(BestRankKey(), NO_BEST_RANK);
    m_cachedOffers.clear();
    if (const auto offers = KeyValueStorage::TryGetKeyValue<DictionaryValue>(OfferCacheKey())) {
        for (const auto& [key, value] : *offers) {
            std::int64_t id = 0;
            const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), id);
            auto record = LeaderboardOfferEvent::FromJson(value.ToType<std::string>());
            // The number must fill the whole key: 12 is accepted, but 12x stops at the x and is
            // refused, as are an empty key and a value that holds no object.
            if (error != std::errc() || end != key.data() + key.size() || !record) {
                throw std::runtime_error(Format("Unreadable offer record {0}", key));
            }
            m_cachedOffers[id] = std::move(*record);
        }
    }
    m_lastSeenOffer = KeyValueStorage::GetValue<std::string>(LastSeenOfferKey(), "");
}

} // namespace vusk::game
