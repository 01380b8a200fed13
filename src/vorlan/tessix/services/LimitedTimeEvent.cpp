/*
 * Turns an event between its JSON form and an object, and gives its raw times as UTC dates.
 * Reading is strict about four members and lenient about the rest, and bad entries in its lists
 * are dropped one by one. GenerateDataTree writes the same member names that PopulateFromDataTree
 * reads, so the two must be changed together.
 */
#include "vorlan/tessix/services/LimitedTimeEvent.h"

#include "base/Format.h"
#include "base/Json.h"
#include "vorlan/tessix/Helpers.h"

namespace vusk::Vorlan::Tessix {

std::string LimitedTimeEvent::LTELeaderboard::ToString() const {
    return Format("[LTELeaderboard: ID={0}, Name={1}]", ID, Name);
}

std::shared_ptr<LimitedTimeEvent> LimitedTimeEvent::CreateFromDataTree(const JsonValue& dataTree) {
    const JsonObject* tree = dataTree.AsObject();
    auto event = std::make_shared<LimitedTimeEvent>();
    // A value that is not an object and a tree that lacks a required member both end as null, so
    // callers never receive a half-read event.
    return tree && event->PopulateFromDataTree(*tree) ? event : nullptr;
}

bool LimitedTimeEvent::PopulateFromDataTree(const JsonObject& dataTree) {
    std::int32_t id = 0;
    std::string hash;
    JsonObject data;
    std::int32_t type = 0;
    // The required members go into locals first, so a failure here leaves the event exactly as it
    // was.
    if (!Helpers::TryGetTypedValue(dataTree, "id", id) || !Helpers::TryGetTypedValue(dataTree, "hash", hash) ||
        !Helpers::TryGetTypedValue(dataTree, "data", data) || !Helpers::TryGetTypedValue(dataTree, "type", type)) {
        return false;
    }
    ID = id;
    Data = std::move(data);
    Hash = std::move(hash);
    // A missing time is no failure: the field keeps its value, which is 0 on a fresh event.
    if (const auto start = MemberOf(dataTree, "start_time").AsInt64()) {
        StartTimeRaw = *start;
    }
    if (const auto end = MemberOf(dataTree, "end_time").AsInt64()) {
        EndTimeRaw = *end;
    }
    const auto kind = static_cast<LTEType>(type);
    // Numbers other than 257 and 258 become Unknown, so later code meets only named kinds. A type
    // of 300 is then written back as 0, which reads as Unknown again.
    Type = kind == LTEType::AllianceEvent || kind == LTEType::UserEvent ? kind : LTEType::Unknown;

    if (const JsonArray* boards = MemberOf(dataTree, "leaderboards").AsArray()) {
        // Created before the loop, so a list that is present but holds nothing usable ends up
        // empty rather than absent.
        Leaderboards.emplace();
        for (const JsonValue& element : *boards) {
            const JsonObject* board = element.AsObject();
            LTELeaderboard read;
            if (board && Helpers::TryGetTypedValue(*board, "id", read.ID) &&
                Helpers::TryGetTypedValue(*board, "name", read.Name)) {
                Leaderboards->push_back(std::move(read));
            }
        }
    }
    if (const JsonArray* rewards = MemberOf(dataTree, "rewards").AsArray()) {
        Rewards.emplace();
        for (const JsonValue& element : *rewards) {
            if (RewardRef reward = Reward::CreateFromDataTree(element)) {
                Rewards->push_back(std::move(reward));
            }
        }
    }
    return true;
}

JsonObject LimitedTimeEvent::GenerateDataTree() const {
    JsonObject tree{{"id", ID},
                    {"hash", Hash},
                    {"data", Data},
                    {"type", static_cast<std::int32_t>(Type)},
                    {"start_time", StartTimeRaw},
                    {"end_time", EndTimeRaw}};
    // An empty list is left out, so after a round trip it comes back as no list at all.
    if (Leaderboards && !Leaderboards->empty()) {
        JsonArray boards;
        for (const LTELeaderboard& board : *Leaderboards) {
            boards.emplace_back(board.ToDataTree());
        }
        tree.insert_or_assign("leaderboards", std::move(boards));
    }
    if (Rewards && !Rewards->empty()) {
        JsonArray rewards;
        // The pointers are used without a check. Reading stores no null rewards, and code that
        // fills Rewards by hand must keep to that.
        for (const RewardRef& reward : *Rewards) {
            rewards.emplace_back(reward->ToDataTree());
        }
        tree.insert_or_assign("rewards", std::move(rewards));
    }
    return tree;
}

DateTime LimitedTimeEvent::StartTime() const {
    return Helpers::EpochTimeToUTCTime(StartTimeRaw);
}

DateTime LimitedTimeEvent::EndTime() const {
    return Helpers::EpochTimeToUTCTime(EndTimeRaw);
}

std::string LimitedTimeEvent::ToString() const {
    constexpr std::string_view FORM = "MMMM dd, yyyy H:mm:ss zzz";
    return Format("[LimitedTimeEvent: ID={0}, Type={1}, StartTime={2}, EndTime={3}, Data={4}, Hash={5}]", ID, Type,
                  StartTime().ToString(FORM), EndTime().ToString(FORM), JSON::Serialise(JsonValue(Data)), Hash);
}

} // namespace vusk::Vorlan::Tessix
