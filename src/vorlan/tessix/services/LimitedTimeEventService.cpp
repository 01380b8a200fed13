/*
 * Keeps the platform's limited-time events in memory and on disc, refreshes them, and handles
 * scores and ranked rewards for them. A refresh sorts ids into those to fetch and those already
 * cached; the hashes of the cached ones are checked first, and only changed or unknown events are
 * then fetched. The map m_events is the shared state: it is loaded in Start, updated by each
 * fetch, cut down by purges and written back after both. Results merge fetched and cached events,
 * and a failed request gives no list instead of an empty one.
 */
#include "vorlan/tessix/services/LimitedTimeEventService.h"

#include "base/Json.h"
#include "base/Numbers.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/tessix/CoreObjectManager.h"
#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/services/MessagingService.h"
#include "vorlan/tessix/services/TimeService.h"
#include "vorlan/tessix/services/UserService.h"

#include <algorithm>
#include <charconv>

namespace vusk::Vorlan::Tessix {

std::unique_ptr<OnlineService> MakeLimitedTimeEventService() {
    return std::make_unique<Services::LimitedTimeEventService>();
}

namespace Services {
namespace {

using Operation = AsyncTessixOperation<LimitedTimeEventService::Events>;

std::optional<std::int32_t> ParseId(std::string_view text) {
    std::int32_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // The whole text must be a number that fits: "12" gives 12, while "12a", an empty text and
    // "3000000000" give nothing.
    return error == std::errc() && end == text.data() + text.size() ? std::optional(id) : std::nullopt;
}

bool Contains(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::ranges::find(ids, id) != ids.end();
}

} // namespace

LimitedTimeEventService::RankedRewardResult
LimitedTimeEventService::RankedRewardResult::CreateFromDataTree(const JsonObject* dataTree,
                                                                std::optional<RequestStatus> status) {
    RankedRewardResult result;
    // The status is kept whatever the reply holds, so a caller can still learn how the request
    // ended when the other fields are at their defaults.
    result.RequestResult = std::move(status);
    if (!dataTree) {
        return result;
    }
    const auto score = MemberOf(*dataTree, "score").AsInt64();
    const auto rank = MemberOf(*dataTree, "rank").AsInt64();
    const JsonValue& reward = MemberOf(*dataTree, "reward");
    // Score, rank and reward are taken together or not at all. Partition and metadata are looked
    // at only once those three are there, and may be missing.
    if (score && rank && reward.AsObject()) {
        result.Score = *score;
        result.Rank = *rank;
        result.Reward = Reward::CreateFromDataTree(reward);
        if (std::int16_t partition = 0; Helpers::TryGetTypedValue(*dataTree, "partition", partition)) {
            result.Partition = partition;
        }
        if (std::string meta; Helpers::TryGetTypedValue(*dataTree, "meta", meta)) {
            result.ScoreMetaData = std::move(meta);
        }
    }
    return result;
}

void LimitedTimeEventService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
    // Done at start so that the first refresh already finds cached events and can check their
    // hashes instead of fetching everything.
    LoadEventsFromDisc();
}

void LimitedTimeEventService::LoadEventsFromDisc() {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(c_lteStorageKey);
    if (!stored) {
        return;
    }
    for (const auto& [name, value] : *stored) {
        const std::optional<std::int32_t> id = ParseId(name);
        const std::string* text = value.HasData() ? value.GetIf<std::string>() : nullptr;
        // An entry with a bad name or without text is passed over, so one damaged entry does not
        // cost the rest of the cache.
        if (!id || !text) {
            continue;
        }
        if (LimitedTimeEventRef event = LimitedTimeEvent::CreateFromDataTree(JSON::Deserialise(*text))) {
            // Filed under the id from the entry's name, the same id that StoreEventsOnDisc wrote
            // from the map's key.
            m_events.insert_or_assign(*id, std::move(event));
        }
    }
}

bool LimitedTimeEventService::StoreHolds(const std::vector<std::pair<std::string, std::string>>& texts) {
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(c_lteStorageKey);
    if (!stored) {
        return false;
    }
    std::size_t count = 0;
    for (const auto& [name, value] : *stored) {
        const std::string* text = value.HasData() ? value.GetIf<std::string>() : nullptr;
        // Entries are compared position by position, so the order counts as well as the content. A
        // mere difference in order leads to one needless write and no loss. The size test comes
        // first because it guards the index.
        if (count >= texts.size() || !text || texts[count].first != name || texts[count].second != *text) {
            return false;
        }
        ++count;
    }
    // Catches a store that is shorter than the texts: with "5" stored and "5" and "7" wanted, the
    // loop finds no mismatch but count is 1, not 2.
    return count == texts.size();
}

void LimitedTimeEventService::StoreEventsOnDisc() const {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& [id, event] : m_events) {
        // Each event is kept as one JSON text under its decimal id, the form that
        // LoadEventsFromDisc parses back.
        texts.emplace_back(std::to_string(id), JSON::Serialise(JsonValue(event->GenerateDataTree())));
    }
    // The cache is written whole after every purge and fetch, which mostly change nothing: writing and syncing the
    // bytes that the store holds already would only cost the frame its time.
    if (StoreHolds(texts)) {
        return;
    }
    DictionaryValue::Members members;
    // The texts are moved out, so this must come after the comparison that still reads them.
    for (auto& [name, text] : texts) {
        members.emplace_back(std::move(name), std::move(text));
    }
    KeyValueStorage::SetDictionary(c_lteStorageKey, std::move(members));
    KeyValueStorage::Flush();
}

bool LimitedTimeEventService::PurgeAllExpiredEvents(std::int32_t withDaysGrace,
                                                    const std::set<std::int32_t>* excluded) {
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    const TimeService* time = services ? services->GetService<TimeService>() : nullptr;
    // Without a reliable server time nothing is removed and the result is false. True means that
    // the purge ran, even if no event was old enough.
    if (!time || time->ServerTimeReliability() != TimeService::Reliability::TimeReliable) {
        return false;
    }
    // The grace moves the cut-off back: with 3 days at noon on the 10th, it is noon on the 7th. An
    // event that ended before then goes, and one that ended exactly then stays. An end time of 0
    // lies in 1970 and so counts as long past.
    const DateTime cutOff = time->ComputedCurrentServerTime().AddDays(-withDaysGrace);
    std::vector<std::int32_t> ended;
    for (const auto& [id, event] : m_events) {
        if ((!excluded || !excluded->contains(id)) && event->EndTime() < cutOff) {
            // Ids are collected first and erased afterwards, since erasing from the map while this
            // loop walks it would break the iteration.
            ended.push_back(id);
        }
    }
    PurgeEvents(ended);
    StoreEventsOnDisc();
    return true;
}

void LimitedTimeEventService::PurgeEvents(const std::vector<std::int32_t>& ids) {
    for (const std::int32_t id : ids) {
        // An id that is not in the map is ignored. Only memory changes here; writing the cache is
        // left to the caller.
        m_events.erase(id);
    }
}

std::shared_ptr<AsyncTessixOperation<LimitedTimeEventService::Events>>
LimitedTimeEventService::RefreshInboxEvents(bool force, EventsReceived eventDataReceived) {
    IOnlineServiceManager* services = CoreObjectManager::ServiceManager();
    const MessagingService* inbox = services ? services->GetService<MessagingService>() : nullptr;
    if (!inbox) {
        // The callback is not run in this case, so the null return is the caller's only sign.
        return nullptr;
    }
    std::vector<std::int32_t> ids;
    for (const MessageRef& message : inbox->AllMessages()) {
        // Only messages with a positive EventID name an event. Repeated ids may be collected here,
        // as RefreshEvents drops them.
        if (message->EventID > 0) {
            ids.push_back(message->EventID);
        }
    }
    return RefreshEvents(std::move(ids), force, std::move(eventDataReceived));
}

std::shared_ptr<AsyncTessixOperation<LimitedTimeEventService::Events>>
LimitedTimeEventService::RefreshEvents(std::vector<std::int32_t> eventIds, bool force,
                                       EventsReceived eventDataReceived) {
    // Two messages may name one event; each is asked for once, where it first appears.
    std::vector<std::int32_t> fetch;
    std::vector<std::int32_t> check;
    for (const std::int32_t id : eventIds) {
        // An id goes to be checked only if it is cached and force is off. With event 5 cached, the
        // ids 5, 7, 5 give fetch {7} and check {5}; with force on, they give fetch {5, 7} and an
        // empty check.
        std::vector<std::int32_t>& list = force || !m_events.contains(id) ? fetch : check;
        if (!Contains(fetch, id) && !Contains(check, id)) {
            list.push_back(id);
        }
    }
    // With nothing to check, one request is enough. This also holds for an empty list of ids,
    // which still sends a request and completes through the usual path.
    if (check.empty()) {
        const std::shared_ptr<Request> request = NewRequest("ids/get");
        const auto operation = Operation::Make(request);
        DoActualEventRefresh(fetch, {}, request, operation, std::move(eventDataReceived));
        return operation;
    }

    return DoCacheValidationCheck(std::move(fetch), std::move(check), std::move(eventDataReceived));
}

std::shared_ptr<AsyncTessixOperation<LimitedTimeEventService::Events>>
LimitedTimeEventService::DoCacheValidationCheck(std::vector<std::int32_t> fetch, std::vector<std::int32_t> check,
                                                EventsReceived eventDataReceived) {
    const std::shared_ptr<Request> hashCheck = NewRequest("hashes/valid");
    JsonObject hashes;
    for (const std::int32_t id : check) {
        // The lookup throws for an id that is not cached. RefreshEvents puts only cached ids into
        // check, and nothing removes events between there and here.
        hashes.insert_or_assign(std::to_string(id), m_events.at(id)->Hash);
    }
    hashCheck->SetArgument("hashes", std::move(hashes));
    // A multi-part operation, because the answer may call for a second request while the caller
    // keeps the one handle.
    const auto operation = std::make_shared<MultiPartAsyncTessixOperation<Events>>(hashCheck);
    // The lambda is mutable because it moves its captured lists and callback onward, so it is good
    // for one run only. It uses the service through this, which must therefore still exist when
    // the answer comes.
    hashCheck->SetCompleteCallback([this, operation, fetch = std::move(fetch), check = std::move(check),
                                    callback = std::move(eventDataReceived)](Request& done) mutable {
        OnCacheResultsReceived(done, operation, std::move(fetch), std::move(check), std::move(callback));
    });
    m_requestManager->SendRequest(hashCheck);
    return operation;
}

void LimitedTimeEventService::OnCacheResultsReceived(
    Request& request, const std::shared_ptr<MultiPartAsyncTessixOperation<Events>>& operation,
    std::vector<std::int32_t> fetch, std::vector<std::int32_t> check, EventsReceived callback) {
    const JsonObject* reply = request.ResponseData();
    const JsonArray* changed = reply ? MemberOf(*reply, "changed_hashes").AsArray() : nullptr;
    if (!request.IsSuccessful() || !changed) {
        // A failed check ends the whole refresh: the ids already waiting in fetch are not
        // requested either, and the caller gets no list.
        operation->Complete(std::nullopt);
        if (callback) {
            callback(std::nullopt);
        }
        return;
    }
    for (const JsonValue& element : *changed) {
        if (const auto id = element.AsInt64(); id && !Contains(fetch, static_cast<std::int32_t>(*id))) {
            // A changed id moves from one list to the other, so no event is both fetched and taken
            // from the cache. With fetch {7}, check {5, 9} and 5 reported as changed, fetch
            // becomes {7, 5} and check {9}.
            fetch.push_back(static_cast<std::int32_t>(*id));
            std::erase(check, static_cast<std::int32_t>(*id));
        }
    }
    if (!fetch.empty()) {
        const std::shared_ptr<Request> fetchRequest = NewRequest("ids/get");
        operation->AddRequest(fetchRequest);
        // The ids left in check travel along, so that their cached events can be joined to the
        // fetched ones. The operation is completed there and not here, which keeps it to one
        // completion.
        DoActualEventRefresh(fetch, check, fetchRequest, operation, std::move(callback));
        return;
    }
    std::vector<LimitedTimeEventRef> cached;
    for (const std::int32_t id : check) {
        // Looked up again rather than assumed, because a purge may have removed the event while
        // the check was under way. Such an event is left out of the result.
        if (const auto found = m_events.find(id); found != m_events.end()) {
            cached.push_back(found->second);
        }
    }
    operation->Complete(cached);
    if (callback) {
        callback(operation->Data());
    }
}

void LimitedTimeEventService::DoActualEventRefresh(const std::vector<std::int32_t>& ids,
                                                   const std::vector<std::int32_t>& additionalIds,
                                                   std::shared_ptr<Request> request,
                                                   const std::shared_ptr<Operation>& operation,
                                                   EventsReceived callback) {
    request->SetArgument("ids", JsonArray(ids.begin(), ids.end()));
    // The ids to add are copied into the lambda, since the reference belongs to a caller that will
    // have returned by the time the answer comes.
    request->SetCompleteCallback([this, operation, additionalIds, callback = std::move(callback)](Request& done) {
        OnEventsRetreived(done, operation, additionalIds, callback);
    });
    m_requestManager->SendRequest(std::move(request));
}

void LimitedTimeEventService::OnEventsRetreived(Request& request, const std::shared_ptr<Operation>& operation,
                                                const std::vector<std::int32_t>& additionalIds,
                                                const EventsReceived& callback) {
    Events result;
    const JsonObject* reply = request.ResponseData();
    const JsonArray* events = reply ? MemberOf(*reply, "events").AsArray() : nullptr;
    if (request.IsSuccessful() && events) {
        // From here on the result is a list, even if it stays empty. A failed or unreadable reply
        // skips this and leaves it without a value.
        result.emplace();
        for (const JsonValue& element : *events) {
            if (LimitedTimeEventRef event = LimitedTimeEvent::CreateFromDataTree(element)) {
                // The map takes its own share of the pointer before the next line moves it; in the
                // other order the map would be given null. Map and result then share one event
                // object.
                m_events.insert_or_assign(event->ID, event);
                result->push_back(std::move(event));
            }
        }
        for (const std::int32_t id : additionalIds) {
            // An event that the reply already brought is not added a second time, and the fresh
            // copy wins over the cached one. An id purged in the meantime is skipped.
            const bool fetched = std::ranges::any_of(*result, [id](const auto& event) { return event->ID == id; });
            if (const auto cached = m_events.find(id); !fetched && cached != m_events.end()) {
                result->push_back(cached->second);
            }
        }
    }
    operation->Complete(result);
    if (callback) {
        callback(operation->Data());
    }
    // Runs after the callback, so anything the callback changes in the cache is stored too. After
    // a failed fetch the store usually matches already and nothing is written.
    StoreEventsOnDisc();
}

std::shared_ptr<Request> LimitedTimeEventService::NewRequest(const std::string& call) const {
    // Asks for no log-in: without a user service the request simply carries no user. The calls
    // that need a player test HasAuthenticatedUser before they come here.
    return Request::Make(GetServiceURL(call), m_userService ? m_userService->CurrentUser() : nullptr);
}

void LimitedTimeEventService::OnPostScoreComplete(Request& request,
                                                  AsyncTessixOperation<LeaderboardSubmitResult>& operation,
                                                  const std::function<void(const LeaderboardSubmitResult&)>& callback) {
    // The reply is read by the same rules as a leaderboard post, so one without a submissions
    // array becomes an error even if the request succeeded.
    operation.Complete(LeaderboardSubmitResult::FromRequest(request));
    if (callback) {
        callback(operation.Data());
    }
}

void LimitedTimeEventService::OnGetRankedRewardDataComplete(
    Request& request, AsyncTessixOperation<RankedRewardResult>& operation,
    const std::function<void(const RankedRewardResult&)>& callback) {
    // Completed before the callback runs, because the callback is given the operation's data.
    operation.Complete(RankedRewardResult::CreateFromDataTree(request.ResponseData(), request.Status()));
    if (callback) {
        callback(operation.Data());
    }
}

bool LimitedTimeEventService::HasAuthenticatedUser() const {
    return m_userService && m_userService->IsCurrentUserAuthenticated();
}

std::shared_ptr<AsyncTessixOperation<LeaderboardSubmitResult>>
LimitedTimeEventService::SubmitScoreForEvent(const LimitedTimeEvent& limitedTimeEvent, std::int64_t score,
                                             const std::string& scoreMetaData,
                                             std::function<void(const LeaderboardSubmitResult&)> callback) {
    // Checked before anything is built. A refused call returns null and never runs its callback.
    if (!HasAuthenticatedUser()) {
        return nullptr;
    }
    const std::shared_ptr<Request> request = NewRequest("submit_score");
    request->SetArgument("score", score);
    // Only the event's ID is used, so the event need not be in the cache, nor outlive this call.
    request->SetArgument("event_id", limitedTimeEvent.ID);
    if (!scoreMetaData.empty()) {
        request->SetArgument("score_metadata", scoreMetaData);
    }
    const auto operation = AsyncTessixOperation<LeaderboardSubmitResult>::Make(request);
    // The lambda keeps the operation alive until the answer comes, whether or not the caller holds
    // on to it.
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        OnPostScoreComplete(done, *operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<LimitedTimeEventService::RankedRewardResult>>
LimitedTimeEventService::GetRankedRewardData(const LimitedTimeEvent& limitedTimeEvent,
                                             std::function<void(const RankedRewardResult&)> callback) {
    // Needs an authenticated player, as submitting a score does, and likewise gives null without
    // running the callback.
    if (!HasAuthenticatedUser()) {
        return nullptr;
    }
    const std::shared_ptr<Request> request = NewRequest("get_ranked_reward");
    request->SetArgument("event_id", limitedTimeEvent.ID);
    const auto operation = AsyncTessixOperation<RankedRewardResult>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        OnGetRankedRewardDataComplete(done, *operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

} // namespace Services
} // namespace vusk::Vorlan::Tessix
