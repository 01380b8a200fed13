/*
 * Keeps one record per school with its score, place, recruitment state and underdog and uppercat
 * marks. Server replies arrive through routines that wait for the request and pass the data to the
 * Apply methods. Each score that is set for a known school leads to a new ranking of the whole
 * list, so places and the uppercat mark follow the scores. The getters only read these records and
 * fall back to neutral values for a school that is not listed. Requests about an event's reward
 * also carry the player's school.
 */
#include "game/pvp/factions/SchoolRankManager.h"

#include "base/Random.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/factions/FactionsManager.h"

#include <charconv>
#include <utility>

namespace vusk::game {
namespace {

EventService* Events() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    return online ? online->GetEventService() : nullptr;
}

int PlayerFactionId() {
    // Without a manager the id is 0, the same as for a player who has no school.
    const auto factions = FactionsManager::Instance();
    return static_cast<int>(factions ? factions->GetFaction() : Faction::Null);
}

std::optional<int> FactionIdOf(const JsonValue* value) {
    return value ? value->AsInt() : std::nullopt;
}

} // namespace

void SchoolRankManager::SchoolRankItems::Describe(engine::Type<SchoolRankItems>& type) {
    type.Field("faction", &SchoolRankItems::faction)
        .Field("score", &SchoolRankItems::score)
        .Field("ranking", &SchoolRankItems::ranking)
        .Field("isUnderdog", &SchoolRankItems::isUnderdog)
        .Field("isUppercat", &SchoolRankItems::isUppercat);
}

void SchoolRankManager::SchoolRankRecruitment::Describe(engine::Type<SchoolRankRecruitment>& type) {
    type.Base<SchoolRankItems>().Field("recruitment", &SchoolRankRecruitment::recruitment);
}

void SchoolRankManager::Describe(engine::Type<SchoolRankManager>& type) {
    type.Field("underdogBonus", &SchoolRankManager::m_underdogBonus)
        .Field("schoolRankItems", &SchoolRankManager::m_schoolRankItems);
}

SchoolRankManager::SchoolRankRecruitment* SchoolRankManager::Find(Faction faction) {
    // Reuses the const search; dropping const is legitimate because this overload runs on a
    // non-const manager.
    return const_cast<SchoolRankRecruitment*>(std::as_const(*this).Find(faction));
}

const SchoolRankManager::SchoolRankRecruitment* SchoolRankManager::Find(Faction faction) const {
    for (const SchoolRankRecruitment& item : m_schoolRankItems) {
        if (item.faction == faction) {
            return &item;
        }
    }
    return nullptr;
}

int SchoolRankManager::TotalFactionScores() const {
    int total = 0;
    for (const SchoolRankRecruitment& item : m_schoolRankItems) {
        total += item.score;
    }
    return total;
}

// Copies only the base part, without the recruitment state. A school that is not listed gives a
// default record.
SchoolRankManager::SchoolRankItems SchoolRankManager::GetFactionCopy(Faction faction) const {
    const SchoolRankRecruitment* item = Find(faction);
    return item ? static_cast<const SchoolRankItems&>(*item) : SchoolRankItems{};
}

// Despite the name, these are pointers into the manager's own list: they show later score changes,
// and become invalid if the list is reallocated or destroyed.
std::vector<const SchoolRankManager::SchoolRankRecruitment*> SchoolRankManager::GetFactionCopies() const {
    std::vector<const SchoolRankRecruitment*> copies;
    for (const SchoolRankRecruitment& item : m_schoolRankItems) {
        copies.push_back(&item);
    }
    return copies;
}

int SchoolRankManager::GetFactionScore(Faction faction) const {
    const SchoolRankRecruitment* item = Find(faction);
    return item ? item->score : 0;
}

int SchoolRankManager::GetFactionRank(Faction faction) const {
    const SchoolRankRecruitment* item = Find(faction);
    return item ? item->ranking : 0;
}

// After a ranking with all scores at zero every place is 0, so asking for place 1 then returns
// Null.
Faction SchoolRankManager::GetFactionAtRank(int place) const {
    for (const SchoolRankRecruitment& item : m_schoolRankItems) {
        if (item.ranking == place) {
            return item.faction;
        }
    }
    return Faction::Null;
}

Recruitment SchoolRankManager::GetFactionRecruitmentState(Faction faction) const {
    const SchoolRankRecruitment* item = Find(faction);
    // A school that is not listed counts as recruiting, the same state that ApplyRecommendation
    // starts from.
    return item ? item->recruitment : Recruitment::recruiting;
}

// Several schools can share a state; the first in list order is returned.
Faction SchoolRankManager::GetFactionRecruitmentState(Recruitment recruitment) const {
    for (const SchoolRankRecruitment& item : m_schoolRankItems) {
        if (item.recruitment == recruitment) {
            return item.faction;
        }
    }
    return Faction::Null;
}

bool SchoolRankManager::GetUnderdogState(Faction faction) const {
    const SchoolRankRecruitment* item = Find(faction);
    return item && item->isUnderdog;
}

bool SchoolRankManager::GetUppercatState(Faction faction) const {
    const SchoolRankRecruitment* item = Find(faction);
    return item && item->isUppercat;
}

// Also true for an empty list.
bool SchoolRankManager::IsAllZero() const {
    for (const SchoolRankRecruitment& item : m_schoolRankItems) {
        if (item.score != 0) {
            return false;
        }
    }
    return true;
}

void SchoolRankManager::SetFactionScore(int factionId, int score) {
    // An id that matches no record is ignored, and no new ranking is made.
    if (SchoolRankRecruitment* item = Find(static_cast<Faction>(factionId))) {
        item->score = score;
        IdentifyUpperCat();
    }
}

void SchoolRankManager::SetFactionScores(const JsonObject* scores) {
    if (const auto manager = Instance()) {
        manager->ApplyFactionScores(scores);
    }
}

void SchoolRankManager::ApplyFactionScores(const JsonObject* scores) {
    if (!scores) {
        return;
    }
    for (const auto& [key, value] : *scores) {
        int factionId = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), factionId);
        const auto score = value.AsInt();
        // The whole key has to be a number: "2" is taken, while "2x", an empty key or a number too
        // large for an int is skipped. So is a score that is not an integer; the other entries
        // still count.
        if (error != std::errc() || end != key.data() + key.size() || !score) {
            continue;
        }
        SetFactionScore(factionId, *score);
    }
}

void SchoolRankManager::SetUnderdog(Faction faction) {
    if (SchoolRankRecruitment* item = Find(faction)) {
        item->isUnderdog = true;
    }
}

// Sorts pointers to the records by falling score with a bubble sort, then writes the places back.
// The list itself keeps its order.
void SchoolRankManager::IdentifyUpperCat() {
    std::vector<SchoolRankRecruitment*> sorted;
    for (SchoolRankRecruitment& item : m_schoolRankItems) {
        item.isUppercat = false;
        sorted.push_back(&item);
    }
    Random& random = engine::GameRandom();
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
            if (sorted[i]->score == sorted[i + 1]->score && sorted[i]->score != 0) {
                // Equal neighbours are parted by adding a point to one of them at random. The
                // pointers lead to the real records, so the stored score changes: 5 and 5 become 6
                // and 5, and the raised one goes first. Zeros are exempt, so schools without
                // points stay at 0.
                sorted[random.Range(0, 2) == 0 ? i : i + 1]->score += 1;
            }
            // Strictly less, so schools level at zero keep their list order and do not keep the
            // loop going.
            if (sorted[i]->score < sorted[i + 1]->score) {
                std::swap(sorted[i], sorted[i + 1]);
                swapped = true;
            }
        }
    }
    const bool allZero = IsAllZero();
    for (std::size_t place = 0; place < sorted.size(); ++place) {
        // Scores of 10, 0 and 0 give places 1, 2 and 3; with only zeros nobody is placed and all
        // get 0.
        sorted[place]->ranking = allZero ? 0 : static_cast<int>(place) + 1;
    }
    // The front holds the highest score after sorting; a zero there earns no mark.
    if (!sorted.empty() && sorted.front()->score != 0) {
        sorted.front()->isUppercat = true;
    }
}

void SchoolRankManager::ApplyRecommendation(const JsonObject& reply) {
    // Clears the previous advice first, so a school that the reply no longer names goes back to
    // recruiting.
    for (SchoolRankRecruitment& item : m_schoolRankItems) {
        item.recruitment = Recruitment::recruiting;
    }
    if (const auto promoted = FactionIdOf(reply.contains("promote_faction") ? &reply.at("promote_faction") : nullptr)) {
        if (SchoolRankRecruitment* item = Find(static_cast<Faction>(*promoted))) {
            item->recruitment = Recruitment::badly_needed;
        }
    }
    // Runs after the promotion, so a school named in both ends up as not recruiting.
    if (const auto reduced = FactionIdOf(reply.contains("reduce_faction") ? &reply.at("reduce_faction") : nullptr)) {
        if (SchoolRankRecruitment* item = Find(static_cast<Faction>(*reduced))) {
            item->recruitment = Recruitment::not_recruiting;
        }
    }
}

// Only what the reply holds is overwritten; a missing or mistyped member leaves the caller's value
// in place. Scores are applied even when there is no reward record.
void SchoolRankManager::ApplyFactionEventResult(const JsonObject& reply, FactionEventResult& result) {
    if (const JsonObject* record = MemberOf(reply, "fr").AsObject()) {
        if (const auto claimed = MemberOf(*record, "claimed").AsBool()) {
            result.isClaimed = *claimed;
        }
        if (const JsonObject* reward = MemberOf(*record, "reward").AsObject(); reward && reward->contains("item")) {
            const JsonValue& item = reward->at("item");
            if (const auto text = item.AsString()) {
                result.itemRewardCode = *text;
            } else if (const auto number = item.AsInt64()) {
                result.itemRewardCode = std::to_string(*number);
            }
        }
    }
    ApplyFactionScores(MemberOf(reply, "fs").AsObject());
}

// On an inactive node no request is made and the callback does not run.
void SchoolRankManager::GetEventFactionScores(std::function<void()> callback) {
    if (GetNode().IsActive()) {
        StartRoutine(FetchScores(std::move(callback)));
    }
}

void SchoolRankManager::GetFactionRecommendation() {
    if (GetNode().IsActive()) {
        StartRoutine(FetchRecommendation());
    }
}

void SchoolRankManager::IdentifyPreviousUnderdog(std::function<void()> callback) {
    if (GetNode().IsActive()) {
        StartRoutine(FetchUnderdog(std::move(callback)));
    }
}

// The callback is taken by value so that it lives in the routine across the wait; a reference
// could outlive its target. It runs only after a successful reply, once the new scores and places
// are set.
engine::Routine SchoolRankManager::FetchScores(std::function<void()> callback) {
    EventService* events = Events();
    if (!events) {
        co_return;
    }
    auto operation = events->GetEventFactionScores(LeaderboardEventManager::CurrentTournamentID());
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
    if (!operation->IsSuccessful()) {
        co_return;
    }
    ApplyFactionScores(MemberOf(operation->Data(), "fs").AsObject());
    if (callback) {
        callback();
    }
}

engine::Routine SchoolRankManager::FetchRecommendation() {
    EventService* events = Events();
    if (!events) {
        co_return;
    }
    auto operation = events->GetFactionRecommendation();
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
    if (operation->IsSuccessful()) {
        ApplyRecommendation(operation->Data());
    }
}

engine::Routine SchoolRankManager::FetchUnderdog(std::function<void()> callback) {
    EventService* events = Events();
    if (!events) {
        co_return;
    }
    auto operation = events->GetPreviousUnderdog();
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
    if (!operation->IsSuccessful()) {
        co_return;
    }
    // A reply without an underdog changes no mark, but it is still a success and the callback
    // runs.
    if (const auto underdog = MemberOf(operation->Data(), "underdog").AsInt()) {
        SetUnderdog(static_cast<Faction>(*underdog));
    }
    if (callback) {
        callback();
    }
}

engine::Routine SchoolRankManager::IEGetFactionEventResult(std::int64_t eventId,
                                                           std::shared_ptr<FactionEventResult> result) {
    EventService* events = Events();
    if (!events) {
        co_return;
    }
    // A caller that wants only the scores may pass null: a throwaway result takes the reward
    // fields. The shared pointer keeps the result alive during the wait.
    if (!result) {
        result = std::make_shared<FactionEventResult>();
    }
    auto operation = events->GetFactionEventResult(eventId, PlayerFactionId());
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
    if (operation->IsSuccessful()) {
        // On failure the result keeps what the caller put in it.
        ApplyFactionEventResult(operation->Data(), *result);
    }
}

engine::Routine SchoolRankManager::ClaimFactionEventReward(std::int64_t eventId, std::shared_ptr<bool> claimed) {
    EventService* events = Events();
    if (!events) {
        co_return;
    }
    auto operation = events->ClaimFactionEventReward(eventId, PlayerFactionId());
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, false);
    if (operation->IsSuccessful()) {
        // The claim's reply can bring scores too, so a successful claim also refreshes the
        // ranking.
        ApplyFactionScores(MemberOf(operation->Data(), "fs").AsObject());
    }
    // Set to true or false once the request has ended. Without an event service the routine has
    // already returned, and the caller's value is untouched, so it should be initialised
    // beforehand.
    if (claimed) {
        *claimed = operation->IsSuccessful();
    }
}

} // namespace vusk::game
