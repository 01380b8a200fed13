/*
 * Posts scores and reads leaderboards for the player, turning JSON replies into plain result
 * structs. Each post or read builds its request through NewRequest, wraps it in an operation and
 * sends it. When the answer comes, a static handler parses it with the result type's FromRequest,
 * completes the operation and then runs the caller's callback. Bad rows are treated differently by
 * the two: a read skips them, while a post stops at the first and reports an error. Until Start
 * has found the user service, every request is refused.
 */
#include "vorlan/tessix/services/LeaderboardService.h"

#include "base/Format.h"
#include "vorlan/tessix/Helpers.h"
#include "vorlan/tessix/IRequestManager.h"
#include "vorlan/tessix/services/UserService.h"

#include <cmath>

namespace vusk::Vorlan::Tessix {
namespace {

constexpr const char* BAD_DATA = "Bad Data on Leaderboard Response!";

/// The low 16 bits of an integer member, as partitions are numbered.
std::optional<std::int16_t> Partition(const JsonObject& tree, std::string_view key) {
    // The value is read at full width and then cut, so a number beyond 16 bits wraps instead of
    // being rejected: 65535 becomes -1, and 70000 becomes 70000 - 65536 = 4464. A missing member
    // gives nothing, which stays distinct from partition 0.
    std::optional<std::int64_t> whole;
    Helpers::TryGetTypedValue(tree, key, whole);
    return whole ? std::optional(static_cast<std::int16_t>(static_cast<std::uint16_t>(*whole))) : std::nullopt;
}

std::optional<std::string> OptionalText(const JsonObject& tree, std::string_view key) {
    std::string text;
    // Keeps a missing text apart from an empty one, which a plain string could not do.
    return Helpers::TryGetTypedValue(tree, key, text) ? std::optional(std::move(text)) : std::nullopt;
}

} // namespace

std::string LeaderboardScore::ToString() const {
    return Format("[LeaderboardScore: UserID={0}, Score={1}, Rank={2}, Alias={3}, PublicUserState={4}, Partition={5}, "
                  "Meta={6}]",
                  UserID, Score, Rank, Alias, PublicUserState.value_or(""),
                  Partition ? std::to_string(*Partition) : std::string(), ScoreMetaData.value_or(""));
}

void LeaderboardReadResult::AddScore(const JsonValue& row) {
    const JsonObject* object = row.AsObject();
    LeaderboardScore score;
    // The row is filled in a local, and a failed read ends the chain, so a row lacking one of
    // these four members leaves no trace in Scores.
    if (object && Helpers::TryGetTypedValue(*object, "user_id", score.UserID) &&
        Helpers::TryGetTypedValue(*object, "score", score.Score) &&
        Helpers::TryGetTypedValue(*object, "alias", score.Alias) &&
        Helpers::TryGetTypedValue(*object, "rank", score.Rank)) {
        // These three are optional: their absence leaves the field without a value but does not
        // cost the row.
        score.Partition = Partition(*object, "partition");
        score.PublicUserState = OptionalText(*object, "public_state");
        score.ScoreMetaData = OptionalText(*object, "score_metadata");
        Scores.push_back(std::move(score));
    }
}

LeaderboardReadResult LeaderboardReadResult::FromRequest(const Request& request) {
    LeaderboardReadResult result;
    // Copied before the success check, so the caller receives the request's status on both paths.
    result.Error = request.Status();
    const JsonObject* reply = request.ResponseData();
    if (!request.IsSuccessful() || !reply) {
        return result;
    }
    // A reply without this array is no error here: Scores just stays empty and the rest of the
    // reply is still read.
    if (const JsonArray* rows = MemberOf(*reply, "leaderboard").AsArray()) {
        for (const JsonValue& row : *rows) {
            result.AddScore(row);
        }
    }
    if (const JsonObject* meta = MemberOf(*reply, "meta").AsObject()) {
        std::string resetTime;
        double resetSeconds = 0;
        // Both members are needed, and the time must parse. Otherwise the defaults stay: ResetTime
        // at its maximum, ResetSeconds 0 and IsExpired false. So ResetSeconds of 0 alone does not
        // mean that the board has expired; IsExpired has to be asked.
        if (Helpers::TryGetTypedValue(*meta, "reset_time", resetTime) &&
            Helpers::TryGetTypedValue(*meta, "reset_seconds", resetSeconds)) {
            if (const std::optional<DateTime> parsed = DateTime::Parse(resetTime)) {
                // A time without a zone is taken to be UTC.
                result.ResetTime = parsed->Kind() == DateTimeKind::Utc ? *parsed : parsed->WithKind(DateTimeKind::Utc);
                // The fraction is dropped toward zero before the test, so 0.9 seconds left becomes
                // 0 and already counts as expired, while 1.5 becomes 1 and does not.
                result.ResetSeconds = static_cast<std::int64_t>(std::trunc(resetSeconds));
                result.IsExpired = result.ResetSeconds <= 0;
            }
        }
        result.NumPartitions = Partition(*meta, "num_partition");
    }
    // The player's own partition sits at the top level of the reply, not under meta as the number
    // of partitions does.
    if (std::int16_t userPartition = 0; Helpers::TryGetTypedValue(*reply, "user_partition", userPartition)) {
        result.UserPartition = userPartition;
    }
    return result;
}

LeaderboardSubmitResult LeaderboardSubmitResult::FromRequest(const Request& request) {
    LeaderboardSubmitResult result;
    const JsonObject* reply = request.ResponseData();
    const JsonArray* submissions = reply ? MemberOf(*reply, "submissions").AsArray() : nullptr;
    // Only a missing or mistyped array counts as bad data. An empty array passes and gives a
    // result with neither submissions nor an error.
    if (!request.IsSuccessful() || !submissions) {
        result.Error = request.Status();
        // A request that failed keeps its own code; one that did not still brought nothing usable.
        if (!result.Error || result.Error->TessixError == Error::None) {
            result.Error = RequestStatus(Error::Unknown, BAD_DATA);
        }
        return result;
    }
    for (const JsonValue& element : *submissions) {
        // Submissions read before the bad one are kept. With three elements of which the second
        // lacks its rank, the result holds the first together with an error, and the third is
        // never looked at. Callers must therefore check Error even when Submissions is not empty.
        if (!result.AddSubmission(element)) {
            break;
        }
    }
    return result;
}

bool LeaderboardSubmitResult::AddSubmission(const JsonValue& element) {
    const JsonObject* object = element.AsObject();
    Submission submission;
    // All four members are required. The first one that fails ends the reading, and the
    // half-filled local is dropped.
    if (!object || !Helpers::TryGetTypedValue(*object, "name", submission.Name) ||
        !Helpers::TryGetTypedValue(*object, "rank", submission.Rank) ||
        !Helpers::TryGetTypedValue(*object, "highscore", submission.IsHighScore) ||
        !Helpers::TryGetTypedValue(*object, "score", submission.HighestScore)) {
        Error = RequestStatus(Error::Unknown, BAD_DATA);
        return false;
    }
    submission.Partition = Partition(*object, "partition");
    Submissions.push_back(std::move(submission));
    return true;
}

std::unique_ptr<OnlineService> MakeLeaderboardService() {
    return std::make_unique<Services::LeaderboardService>();
}

namespace Services {

const std::map<LeaderboardService::ScoreRequestType, const char*> LeaderboardService::s_scoreRequestMapping = {
    {ScoreRequestType::All, "all"},
    {ScoreRequestType::UserAndFriends, "user_and_friends"},
    {ScoreRequestType::TopScores, "all_top"},
};

const char* LeaderboardService::RequestTypeText(ScoreRequestType type) {
    // Throws std::out_of_range for a type that the map lacks, so a new ScoreRequestType needs an
    // entry there as well.
    return s_scoreRequestMapping.at(type);
}

void LeaderboardService::OnPostScoreComplete(Request& request, AsyncTessixOperation<LeaderboardSubmitResult>& operation,
                                             const Posted& callback) {
    // The operation is completed first because the callback is handed the operation's own data.
    // Both ways of learning the result thus see the same object.
    operation.Complete(LeaderboardSubmitResult::FromRequest(request));
    if (callback) {
        callback(operation.Data());
    }
}

void LeaderboardService::OnLeaderboardReadComplete(Request& request,
                                                   AsyncTessixOperation<LeaderboardReadResult>& operation,
                                                   const Read& callback) {
    // Keeps the same order as a post: complete, then call back with the completed data.
    operation.Complete(LeaderboardReadResult::FromRequest(request));
    if (callback) {
        callback(operation.Data());
    }
}

void LeaderboardService::Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) {
    OnlineService::Start(requestManager, serviceManager);
    m_userService = serviceManager.GetService<UserService>();
}

std::shared_ptr<Request> LeaderboardService::NewRequest(std::string path) const {
    // The one log-in gate for posts and reads. Callers pass the null on before making an
    // operation, so a refused call never runs its callback; the null return is the only sign.
    if (!m_userService || !m_userService->IsCurrentUserAuthenticated()) {
        return nullptr;
    }
    return Request::Make(std::move(path), m_userService->CurrentUser());
}

std::shared_ptr<AsyncTessixOperation<LeaderboardSubmitResult>>
LeaderboardService::PostScore(std::int64_t score, const std::string& leaderboardName, Posted callback) {
    // The empty metadata makes the full overload leave that member out of the request.
    return PostScore(score, leaderboardName, {}, std::move(callback));
}

std::shared_ptr<AsyncTessixOperation<LeaderboardSubmitResult>>
LeaderboardService::PostScore(std::int64_t score, const std::string& leaderboardName, const std::string& scoreMetaData,
                              Posted callback) {
    const std::shared_ptr<Request> request = NewRequest("/leaderboards/post");
    if (!request) {
        return nullptr;
    }
    JsonObject board{{"name", leaderboardName}, {"score", score}};
    // Left out when empty, so the platform sees no such member rather than an empty text.
    if (!scoreMetaData.empty()) {
        board.insert_or_assign("score_metadata", scoreMetaData);
    }
    request->SetArgument("leaderboards", std::move(board));
    const auto operation = AsyncTessixOperation<LeaderboardSubmitResult>::Make(request);
    // The lambda shares ownership of the operation, so a caller may drop the returned pointer and
    // still get the callback. It does not capture the service, as the handler is static. It is set
    // before sending so that no answer can come without it.
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        OnPostScoreComplete(done, *operation, callback);
    });
    m_requestManager->SendRequest(request);
    return operation;
}

std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>>
LeaderboardService::RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName,
                                       std::int32_t maxResults, Read callback) {
    // The short form asks for no public states, no score metadata and no forced partition lookup.
    return RequestLeaderboard(type, leaderboardName, maxResults, false, false, false, std::move(callback));
}

std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>>
LeaderboardService::RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName,
                                       std::int32_t maxResults, bool withPublicUserState, bool withScoreMetadata,
                                       bool forceRetreiveUserPartition, Read callback) {
    std::shared_ptr<Request> request = NewRequest("/leaderboards/get");
    if (!request) {
        return nullptr;
    }
    // The argument holds a single object, so one request reads one board. maxResults is passed on
    // unchecked.
    request->SetArgument("leaderboards", JsonObject{{"name", leaderboardName},
                                                    {"type", RequestTypeText(type)},
                                                    {"max_results", maxResults},
                                                    {"with_states", withPublicUserState},
                                                    {"force_get_partition", forceRetreiveUserPartition},
                                                    {"score_metadata", withScoreMetadata}});
    return SendRead(std::move(request), std::move(callback));
}

std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>>
LeaderboardService::RequestLeaderboardRanks(const std::vector<std::int32_t>& ranksToRequest,
                                            const std::string& leaderboardName, bool withPublicUserState,
                                            bool withScoreMetaData, Read callback) {
    std::shared_ptr<Request> request = NewRequest("/leaderboards/get");
    if (!request) {
        return nullptr;
    }
    // Uses the same path as RequestLeaderboard, but with the type "ranks", which has no
    // ScoreRequestType, and a list of ranks in place of max_results.
    request->SetArgument("leaderboards",
                         JsonObject{{"name", leaderboardName},
                                    {"type", "ranks"},
                                    {"with_states", withPublicUserState},
                                    {"score_metadata", withScoreMetaData},
                                    {"ranks", JsonArray(ranksToRequest.begin(), ranksToRequest.end())}});
    return SendRead(std::move(request), std::move(callback));
}

std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>>
LeaderboardService::SendRead(std::shared_ptr<Request> request, Read callback) {
    // Shared end of both kinds of read. The operation and the callback must be in place first,
    // because the request is moved away when it is sent.
    const auto operation = AsyncTessixOperation<LeaderboardReadResult>::Make(request);
    request->SetCompleteCallback([operation, callback = std::move(callback)](Request& done) {
        OnLeaderboardReadComplete(done, *operation, callback);
    });
    m_requestManager->SendRequest(std::move(request));
    return operation;
}

} // namespace Services
} // namespace vusk::Vorlan::Tessix
