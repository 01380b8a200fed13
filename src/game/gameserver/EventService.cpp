/*
 * Each call here builds a JSON request for the player of that moment, hands it to the request
 * manager and returns an operation that pairs the request with a static parser. The parsers read
 * the completed request alone and touch no service state; a failed status or a reply of the wrong
 * shape gives them a default result. The testers' calls take the same path but stop early when the
 * request has no user. The static routines at the end wrap some of these calls for screens: they
 * find the hub's service, wait for the operation and copy its data into a shared reply. Start must
 * have given the service its request manager, or every call completes at once with an error.
 */
#include "game/gameserver/EventService.h"

#include "base/Format.h"
#include "game/analytics/CrashlyticsCustomExceptionLogging.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/RequestManager.h"

#include <charconv>

namespace vusk::game {

using AppServer::BasicAsyncOperation;
using AppServer::Request;

namespace {

// Stands in wherever a reply has no value to show. The helpers and parsers hold JSON by reference,
// so the fallback needs static lifetime; a local one would dangle.
const JsonValue NONE;

/// A number, or a text that is one; nothing otherwise.
std::optional<std::int64_t> LenientInt(const JsonValue& value) {
    // A fraction is cut towards zero: 12.9 reads as 12.
    if (const auto number = value.AsDouble()) {
        return static_cast<std::int64_t>(*number);
    }
    if (const auto text = value.AsString()) {
        std::int64_t parsed = 0;
        const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), parsed);
        // The whole text must be used up: "17" gives 17, while "17s", " 17", "+17" and an empty
        // text give nothing. A number too large for 64 bits sets the error and gives nothing
        // either.
        if (error == std::errc() && end == text->data() + text->size()) {
            return parsed;
        }
    }
    return std::nullopt;
}

// Accepts a flag, a text or a number, and takes whatever it does not recognise as false. Only the
// two spellings "true" and "True" count as text, so the text "1" is false while the number 1 is
// true.
bool LenientBool(const JsonValue& value) {
    if (const auto flag = value.AsBool()) {
        return *flag;
    }
    if (const auto text = value.AsString()) {
        return *text == "true" || *text == "True";
    }
    if (const auto number = value.AsDouble()) {
        return *number != 0;
    }
    return false;
}

/// A timer's "ts": a text that is not a number is told to the crash reporter, and the whole result is then empty.
bool ReadTimestamp(const JsonValue& holder, std::string_view reportName, std::int64_t& timestamp) {
    const JsonValue* ts = holder.Find("ts");
    // A timer without a "ts" is not an error: the timestamp keeps the value the caller gave it,
    // which is 0 in a fresh result, and the rest of the reply is still read.
    if (!ts || ts->IsNull()) {
        return true;
    }
    if (const auto value = LenientInt(*ts)) {
        timestamp = *value;
        return true;
    }
    if (const auto text = ts->AsString()) {
        // Bounded: the text comes from the server.
        CrashlyticsCustomExceptionLogging::Report(reportName, "Invalid value: " + text->substr(0, 64));
    }
    // Reached by a "ts" of any unusable kind, but only a text gets reported above; an object, for
    // instance, fails silently.
    return false;
}

// Gives a reference, not a copy, so the value must not be kept beyond the request that holds the
// reply.
const JsonValue& Reply(const Request& request, std::string_view key) {
    return request.ResponseData() ? MemberOf(*request.ResponseData(), key) : NONE;
}

/// The one event object of a matchmaking or score reply.
std::optional<EventData> SingleEvent(const Request& request) {
    if (!request.IsSuccessful()) {
        return std::nullopt;
    }
    const JsonValue& event = Reply(request, "event_data");
    // An "event_data" that is a list is turned down here, as is a missing one; lists belong to
    // ParseEventResult.
    return event.AsObject() ? EventData::Parse(event) : std::nullopt;
}

// Null when the hub is gone or has no event service, so the static routines test it before each
// call.
EventService* HubService() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetService<EventService>() : nullptr;
}

} // namespace

std::string EventService::GetOpponentsResult::ToString() const {
    // Needed before the branches below, which both read the first match.
    if (Matches.empty()) {
        return "";
    }
    if (Matches.size() < 3) {
        return Matches[0].ToString();
    }
    return Format("{0}\n{1}\n{2}", Matches[0].ToString(), Matches[1].ToString(), Matches[2].ToString());
}

// The user is fixed when the request is built, and may be null. The admin calls rely on this: they
// look at the request's own user, not at whoever is current later.
std::shared_ptr<Request> EventService::NewRequest(std::string path) const {
    return Request::Make(std::move(path), CurrentUser());
}

// The result type follows from the parser: passing &ParseOpenChestResult makes T an
// OpenChestResult. The parser is a plain function pointer and can hold no state of the service.
template <class T>
EventService::Operation<T> EventService::Send(std::shared_ptr<Request> request, T (*parse)(const Request&)) {
    // The operation is tied to the request before the request is sent or completed, so no
    // completion can come before there is an operation for it.
    auto operation = AppServer::AsyncOperation<T>::Make(m_requestManager, request, parse);
    if (m_requestManager) {
        m_requestManager->SendRequest(request);
    } else {
        // Completing the request here lets a caller wait on the operation as usual instead of
        // waiting for a reply that nobody will send.
        request->Complete(AppServer::RequestStatus("There is no game server"), std::nullopt);
    }
    return operation;
}

template <class T>
EventService::Operation<T> EventService::SendAdmin(std::shared_ptr<Request> request, T (*parse)(const Request&)) {
    // The same order as in Send: first the operation, then the failure. The request manager is not
    // involved, so nothing leaves the device.
    if (!request->User()) {
        auto operation = AppServer::AsyncOperation<T>::Make(m_requestManager, request, parse);
        request->Complete(AppServer::RequestStatus("Nobody is logged in"), std::nullopt);
        return operation;
    }
    return Send(std::move(request), parse);
}

// Asks for one event, yet the result is a list, since both overloads share one path and one
// parser.
EventService::Operation<std::vector<EventData>> EventService::RefreshEvents(std::int64_t eventId) {
    auto request = NewRequest("/event");
    request->SetArgument("event_id", JsonValue(eventId));
    return Send(std::move(request), &ParseEventResult);
}

// Sends the ids under "event_ids" rather than "event_id". An empty vector is still sent, as an
// empty array.
EventService::Operation<std::vector<EventData>> EventService::RefreshEvents(const std::vector<std::int64_t>& eventIds) {
    auto request = NewRequest("/event");
    JsonArray ids;
    for (const std::int64_t id : eventIds) {
        ids.emplace_back(id);
    }
    request->SetArgument("event_ids", JsonValue(std::move(ids)));
    return Send(std::move(request), &ParseEventResult);
}

// Optional arguments are left out of the request instead of being sent as false or 0. With
// userFactionId 0 and opponentFactionId 3, for example, only "match_faction_id" goes out, with the
// value 3. The two bonus flags are sent in either state. Note that uppercatBonus travels as
// "attack_top_bonus".
EventService::Operation<EventService::GetOpponentsResult>
EventService::GetOpponents(std::int64_t eventId, int cooldownSeconds, int userFactionId, int opponentFactionId,
                           bool againstSelf, bool underdogBonus, bool uppercatBonus, int playerAttackPower,
                           bool showPasses) {
    auto request = NewRequest("/5/event/matchmake");
    request->SetArgument("event_id", JsonValue(eventId));
    request->SetArgument("cooldown", JsonValue(cooldownSeconds));
    if (againstSelf) {
        request->SetArgument("against_self", JsonValue(true));
    }
    if (userFactionId != 0) {
        request->SetArgument("user_faction_id", JsonValue(userFactionId));
    }
    if (opponentFactionId != 0) {
        request->SetArgument("match_faction_id", JsonValue(opponentFactionId));
    }
    request->SetArgument("underdog_bonus", JsonValue(underdogBonus));
    request->SetArgument("attack_top_bonus", JsonValue(uppercatBonus));
    request->SetArgument("player_attack_power", JsonValue(playerAttackPower));
    if (showPasses) {
        request->SetArgument("show_passes", JsonValue(true));
    }
    return Send(std::move(request), &ParseGetOpponentsResult);
}

// The reply is read like one from matchmaking, so the result may carry matches too.
EventService::Operation<EventService::GetOpponentsResult> EventService::SetEnergy(std::int64_t eventId,
                                                                                  int cooldownSeconds) {
    auto request = NewRequest("/event/set_energy");
    request->SetArgument("event_id", JsonValue(eventId));
    request->SetArgument("cooldown", JsonValue(cooldownSeconds));
    return Send(std::move(request), &ParseGetOpponentsResult);
}

// Eight of the parameters are neighbouring ints, so two swapped arguments compile without a word;
// check the order at each call. Some names change on the wire: powerLevel goes out as "power" and
// avatarCharacterID as "monster_id".
EventService::Operation<EventService::UpdateScoreResult>
EventService::UpdateScore(std::int64_t eventId, std::int64_t defenderPlayerID, int score, int attackerLevel,
                          int powerLevel, int defenderPower, int attackersKilled, int defendersKilled,
                          int attackersTotal, int defendersTotal, int raidLocation,
                          const std::string& avatarCharacterID, bool isNufBattle) {
    auto request = NewRequest("/4/event/update_score");
    request->SetArgument("event_id", JsonValue(eventId));
    request->SetArgument("defender_id", JsonValue(defenderPlayerID));
    request->SetArgument("score", JsonValue(score));
    request->SetArgument("attacker_level", JsonValue(attackerLevel));
    request->SetArgument("power", JsonValue(powerLevel));
    request->SetArgument("defender_power", JsonValue(defenderPower));
    request->SetArgument("attackers_killed", JsonValue(attackersKilled));
    request->SetArgument("defenders_killed", JsonValue(defendersKilled));
    request->SetArgument("monster_id", JsonValue(avatarCharacterID));
    request->SetArgument("attackers_total", JsonValue(attackersTotal));
    request->SetArgument("defenders_total", JsonValue(defendersTotal));
    request->SetArgument("raid_location", JsonValue(raidLocation));
    request->SetArgument("nuf_battle", JsonValue(isNufBattle));
    return Send(std::move(request), &ParseUpdateScoreResult);
}

EventService::Operation<EventService::UpdatePVEScoreResult>
EventService::UpdatePVEScore(std::int64_t eventId, int score, const std::string& assaultId) {
    auto request = NewRequest("/4/event/update_pve_score");
    request->SetArgument("event_id", JsonValue(eventId));
    request->SetArgument("score", JsonValue(score));
    // With an empty id the argument is absent, not an empty text.
    if (!assaultId.empty()) {
        request->SetArgument("assault_id", JsonValue(assaultId));
    }
    return Send(std::move(request), &ParseUpdatePVEScoreResult);
}

// There is no result to parse, so this cannot go through Send and repeats its steps: make the
// operation, then send the request or fail it on the spot.
std::shared_ptr<BasicAsyncOperation> EventService::ResetRaidedMessages() {
    auto request = NewRequest("/event/reset_msgs");
    auto operation = BasicAsyncOperation::Make(m_requestManager, request);
    if (m_requestManager) {
        m_requestManager->SendRequest(request);
    } else {
        request->Complete(AppServer::RequestStatus("There is no game server"), std::nullopt);
    }
    return operation;
}

EventService::Operation<EventService::OpenChestResult> EventService::OpenChest(std::int64_t eventId,
                                                                               int cooldownSeconds) {
    auto request = NewRequest("/2/chest/open");
    request->SetArgument("event_id", JsonValue(eventId));
    request->SetArgument("cooldown", JsonValue(cooldownSeconds));
    return Send(std::move(request), &ParseOpenChestResult);
}

EventService::Operation<EventService::ResetEnergyResult> EventService::ResetEnergy() {
    return Send(NewRequest("/event/reset_energy"), &ParseEnergyResetResult);
}

// The new seed and its time come back under "store" and then "offers", where
// ParseResetFomoSeedResult looks for them.
EventService::Operation<EventService::ResetFomoSeedResult> EventService::ResetFomoSeed() {
    auto request = NewRequest("/store/seed");
    request->SetArgument("reset_seed", JsonValue(true));
    return Send(std::move(request), &ParseResetFomoSeedResult);
}

EventService::Operation<EventService::DailyLoginResult> EventService::GetDailyLoginData() {
    return Send(NewRequest("/daily/get"), &ParseDailyLoginResult);
}

// This call and the faction calls below return the reply as raw JSON, so its members are the
// caller's to check.
EventService::Operation<JsonObject> EventService::GetEventFactionScores(std::int64_t eventId) {
    auto request = NewRequest("/event/faction_scores");
    request->SetArgument("event_id", JsonValue(eventId));
    return Send(std::move(request), &ParseEventResultDict);
}

EventService::Operation<JsonObject> EventService::GetFactionRecommendation() {
    return Send(NewRequest("/faction/recommend"), &ParseEventResultDict);
}

EventService::Operation<JsonObject> EventService::GetFactionEventResult(std::int64_t eventId, int factionId) {
    auto request = NewRequest("/event/faction/result");
    request->SetArgument("event_id", JsonValue(eventId));
    // Faction 0 means that none is named, and the argument is left out; ClaimFactionEventReward
    // does the same.
    if (factionId != 0) {
        request->SetArgument("faction_id", JsonValue(factionId));
    }
    return Send(std::move(request), &ParseEventResultDict);
}

EventService::Operation<JsonObject> EventService::ClaimFactionEventReward(std::int64_t eventId, int factionId) {
    auto request = NewRequest("/event/faction/reward/claim");
    request->SetArgument("event_id", JsonValue(eventId));
    if (factionId != 0) {
        request->SetArgument("faction_id", JsonValue(factionId));
    }
    return Send(std::move(request), &ParseEventResultDict);
}

EventService::Operation<JsonObject> EventService::GetPreviousUnderdog() {
    return Send(NewRequest("/event/faction/underdog"), &ParseEventResultDict);
}

EventService::Operation<EventService::ResetEnergyResult> EventService::SetEnergyTimer(int cooldownSeconds) {
    auto request = NewRequest("/admin/event/set_energy_timer");
    // Only keeps a null user from being dereferenced. Without a user the request lacks its
    // "tessix_id", but SendAdmin then fails it unsent. The other two timer calls follow the same
    // pattern.
    if (request->User()) {
        request->SetArgument("tessix_id", JsonValue(request->User()->TessixID()));
    }
    request->SetArgument("cooldown", JsonValue(cooldownSeconds));
    return SendAdmin(std::move(request), &ParseEnergyResetResult);
}

EventService::Operation<EventService::OpenChestResult> EventService::SetChestTimer(std::int64_t eventId,
                                                                                   int cooldownSeconds) {
    auto request = NewRequest("/admin/chest/set_timer");
    if (request->User()) {
        request->SetArgument("tessix_id", JsonValue(request->User()->TessixID()));
    }
    request->SetArgument("event_id", JsonValue(eventId));
    request->SetArgument("cooldown", JsonValue(cooldownSeconds));
    return SendAdmin(std::move(request), &ParseOpenChestResult);
}

EventService::Operation<EventService::DailyLoginResult> EventService::SetDailyLoginTimer(int cooldownSeconds) {
    auto request = NewRequest("/admin/daily/set_timer");
    if (request->User()) {
        request->SetArgument("tessix_id", JsonValue(request->User()->TessixID()));
    }
    request->SetArgument("cooldown", JsonValue(cooldownSeconds));
    return SendAdmin(std::move(request), &ParseDailyLoginResult);
}

// All or nothing: an empty list can mean a failed call, a reply without a list, a malformed event
// or truly no events.
std::vector<EventData> EventService::ParseEventResult(const Request& request) {
    std::vector<EventData> events;
    const JsonArray* list = request.IsSuccessful() ? Reply(request, "event_data").AsArray() : nullptr;
    if (!list) {
        return events;
    }
    for (const JsonValue& element : *list) {
        auto event = EventData::Parse(element);
        if (!event) {
            // One bad element drops those already read: of three events with the second malformed,
            // none is returned. Faction scores that the first one passed to the standings stay
            // there.
            return {};
        }
        events.push_back(std::move(*event));
    }
    return events;
}

EventService::GetOpponentsResult EventService::ParseGetOpponentsResult(const Request& request) {
    GetOpponentsResult result;
    auto event = SingleEvent(request);
    if (!event) {
        return result;
    }
    // Absent lists become empty ones, so from here on the difference that EventData keeps between
    // the two is gone.
    result.Matches = event->m.value_or(std::vector<LeaderboardEntry>{});
    result.Debug_Considered = event->cm.value_or(std::vector<std::vector<EventData::ConsideredMatch>>{});
    result.Debug_LastMatched = event->lm.value_or(std::vector<std::int64_t>{});
    result.Debug_ConsideredStep = event->cms;
    result.Debug_ConsideredRange = event->cmr;
    if (event->mp) {
        // Wraps a copy of the parameters to look members up by key. A level, rank or tier that
        // does not read as an integer becomes 0.
        const JsonValue parameters(*event->mp);
        result.Debug_PlayerLevel = parameters["level"].AsInt64().value_or(0);
        result.Debug_PlayerRank = parameters["rank"].AsInt64().value_or(0);
        result.Debug_PlayerTier = parameters["tier"].AsInt64().value_or(0);
    }
    return result;
}

EventService::UpdateScoreResult EventService::ParseUpdateScoreResult(const Request& request) {
    UpdateScoreResult result;
    auto event = SingleEvent(request);
    if (!event) {
        return result;
    }
    result.UserScore = event->us;
    // The stars lie beside "event_data" in the reply, not inside it. They are read only after the
    // event has parsed, so a malformed event leaves them at 0.
    result.Stars = static_cast<int>(LenientInt(Reply(request, "st")).value_or(0));
    return result;
}

// Without a usable event the row is absent and EventId stays 0.
EventService::UpdatePVEScoreResult EventService::ParseUpdatePVEScoreResult(const Request& request) {
    UpdatePVEScoreResult result;
    if (auto event = SingleEvent(request)) {
        result.UserScore = event->us;
        result.EventId = event->id;
    }
    return result;
}

EventService::OpenChestResult EventService::ParseOpenChestResult(const Request& request) {
    OpenChestResult result;
    const JsonValue& chest = request.IsSuccessful() ? Reply(request, "chest") : NONE;
    // ReadTimestamp writes straight into the result, and a failure returns a fresh one. A chest of
    // {"o": "true", "ts": "500"} gives true and 500; with "ts": "soon" it gives false and 0,
    // although "o" was true.
    if (!chest.AsObject() || !ReadTimestamp(chest, "AttackChestTimer", result.UnlockTimestamp)) {
        return {};
    }
    result.AllowedToOpen = LenientBool(chest["o"]);
    return result;
}

EventService::DailyLoginResult EventService::ParseDailyLoginResult(const Request& request) {
    DailyLoginResult result;
    const JsonValue& daily = request.IsSuccessful() ? Reply(request, "daily") : NONE;
    // As strict as the chest's timer: an unreadable "ts" also discards the "nc" flag.
    if (!daily.AsObject() || !ReadTimestamp(daily, "GailyLoginGetRequest", result.UnlockTimestamp)) {
        return {};
    }
    result.IsNewCalendar = LenientBool(daily["nc"]);
    return result;
}

EventService::ResetEnergyResult EventService::ParseEnergyResetResult(const Request& request) {
    ResetEnergyResult result;
    const JsonValue& energy = request.IsSuccessful() ? Reply(request, "energy") : NONE;
    if (!energy.AsObject()) {
        return result;
    }
    // Milder than the chest and daily timers: an unreadable "ts" becomes 0 without a report, and
    // the flag still counts. {"ts": "soon", "r": 1} gives Timestamp 0 and Reset true.
    result.Timestamp = LenientInt(energy["ts"]).value_or(0);
    result.Reset = LenientBool(energy["r"]);
    return result;
}

EventService::ResetFomoSeedResult EventService::ParseResetFomoSeedResult(const Request& request) {
    ResetFomoSeedResult result;
    const JsonValue& offers = request.IsSuccessful() ? Reply(request, "store")["offers"] : NONE;
    if (!offers.AsObject()) {
        return result;
    }
    // The two values are read apart, so a bad timestamp does not cost the seed.
    result.Timestamp = LenientInt(offers["ts"]).value_or(0);
    result.Seed = LenientInt(offers["seed"]).value_or(0);
    return result;
}

// Copies the whole reply. A failed call gives an empty object, just as an empty reply does, so
// only the operation's status tells them apart.
JsonObject EventService::ParseEventResultDict(const Request& request) {
    return request.IsSuccessful() && request.ResponseData() ? *request.ResponseData() : JsonObject{};
}

namespace {

// The operation and the reply are taken by value, so that the coroutine's frame keeps both alive
// while it is suspended. Within this template the parameter Reply hides the function of that name.
template <class T, class Reply>
engine::Routine Await(std::shared_ptr<AppServer::AsyncOperation<T>> operation, bool retryable, Reply reply) {
    if (retryable) {
        co_await BasicAsyncOperation::RetryableWait(operation, true);
    } else {
        co_await BasicAsyncOperation::Wait(operation);
    }
    // A failed call leaves the reply as it was, which is empty because the callers reset it first.
    // A successful call with a malformed body still fills it, with a default result: an OpenChest
    // reply without "chest" yields a present value whose AllowedToOpen is false.
    if (operation->IsSuccessful()) {
        *reply = operation->Data();
    }
}

} // namespace

engine::Routine EventService::ResetEnergy(std::shared_ptr<std::optional<ResetEnergyResult>> reply) {
    // Clears an earlier answer, so that a missing service or a failed call cannot be mistaken for
    // a fresh result. The pointer itself must not be null.
    reply->reset();
    if (EventService* service = HubService()) {
        // The service is needed only to start the call; the wait that follows holds the operation
        // alone.
        co_await Await(service->ResetEnergy(), true, reply);
    }
}

engine::Routine EventService::OpenChest(std::int64_t eventId, int cooldownSeconds,
                                        std::shared_ptr<std::optional<OpenChestResult>> reply) {
    reply->reset();
    if (EventService* service = HubService()) {
        co_await Await(service->OpenChest(eventId, cooldownSeconds), true, reply);
    }
}

engine::Routine EventService::GetDailyLoginData(bool retryable,
                                                std::shared_ptr<std::optional<DailyLoginResult>> reply) {
    reply->reset();
    if (EventService* service = HubService()) {
        // Here the caller decides whether a failure may be retried, unlike in the routines around
        // it.
        co_await Await(service->GetDailyLoginData(), retryable, reply);
    }
}

engine::Routine EventService::SetDailyLoginTimer(int cooldownSeconds,
                                                 std::shared_ptr<std::optional<DailyLoginResult>> reply) {
    reply->reset();
    if (EventService* service = HubService()) {
        // Not retryable: a failure, such as nobody being logged in, ends the wait and leaves the
        // reply empty.
        co_await Await(service->SetDailyLoginTimer(cooldownSeconds), false, reply);
    }
}

} // namespace vusk::game
