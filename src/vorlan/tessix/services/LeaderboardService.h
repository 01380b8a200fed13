#pragma once

#include "base/DateTime.h"
#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace vusk::Vorlan::Tessix {

/// One row of a leaderboard.
struct LeaderboardScore {
    std::int64_t UserID = 0;
    std::int64_t Score = 0;
    std::int64_t Rank = 0;
    std::string Alias;
    std::optional<std::string> PublicUserState;
    std::optional<std::int16_t> Partition;
    std::optional<std::string> ScoreMetaData;

    std::string ToString() const;
};

/// A leaderboard as read, with when it resets.
struct LeaderboardReadResult {
    std::vector<LeaderboardScore> Scores;
    std::optional<RequestStatus> Error;
    DateTime ResetTime = DateTime::MaxValue();
    std::int64_t ResetSeconds = 0;
    std::optional<std::int16_t> NumPartitions;
    bool IsExpired = false;
    std::optional<std::int16_t> UserPartition;

    /// From a completed read; the rows only when it succeeded.
    static LeaderboardReadResult FromRequest(const Request& request);
    /// A row with every member that a row needs; any other is passed over.
    void AddScore(const JsonValue& row);
};

/// What a score that was posted achieved on each leaderboard that it went to.
struct LeaderboardSubmitResult {
    struct Submission {
        std::string Name;
        bool IsHighScore = false;
        std::int64_t Rank = 0;
        std::int64_t HighestScore = 0;
        std::optional<std::int16_t> Partition;
    };

    std::vector<Submission> Submissions;
    /// Nothing when the post succeeded and its reply could be read.
    std::optional<RequestStatus> Error;

    /// From a completed post. A reply that cannot be read is an error of its own even when the request succeeded.
    static LeaderboardSubmitResult FromRequest(const Request& request);
    /// False, with the error set, for a submission that lacks a member: the reading stops there.
    bool AddSubmission(const JsonValue& element);
};

namespace Services {

class UserService;

/// Posts the player's scores to the platform's named leaderboards, and reads them.
class LeaderboardService final : public OnlineService {
public:
    VUSK_NESTED_ENUM(ScoreRequestType, All = 0, UserAndFriends = 1, TopScores = 2);
    using Read = std::function<void(const LeaderboardReadResult&)>;
    using Posted = std::function<void(const LeaderboardSubmitResult&)>;

    /// The text that the platform knows the kind of read by.
    static const char* RequestTypeText(ScoreRequestType type);

    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    // Each call gives null, and sends nothing, while no player is logged in.
    std::shared_ptr<AsyncTessixOperation<LeaderboardSubmitResult>>
    PostScore(std::int64_t score, const std::string& leaderboardName, Posted callback = nullptr);
    std::shared_ptr<AsyncTessixOperation<LeaderboardSubmitResult>> PostScore(std::int64_t score,
                                                                             const std::string& leaderboardName,
                                                                             const std::string& scoreMetaData,
                                                                             Posted callback);
    std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>> RequestLeaderboard(ScoreRequestType type,
                                                                                    const std::string& leaderboardName,
                                                                                    std::int32_t maxResults,
                                                                                    Read callback = nullptr);
    std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>>
    RequestLeaderboard(ScoreRequestType type, const std::string& leaderboardName, std::int32_t maxResults,
                       bool withPublicUserState, bool withScoreMetadata, bool forceRetreiveUserPartition,
                       Read callback);
    std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>>
    RequestLeaderboardRanks(const std::vector<std::int32_t>& ranksToRequest, const std::string& leaderboardName,
                            bool withPublicUserState, bool withScoreMetaData, Read callback = nullptr);

private:
    static const std::map<ScoreRequestType, const char*> s_scoreRequestMapping;

    static void OnPostScoreComplete(Request& request, AsyncTessixOperation<LeaderboardSubmitResult>& operation,
                                    const Posted& callback);
    static void OnLeaderboardReadComplete(Request& request, AsyncTessixOperation<LeaderboardReadResult>& operation,
                                          const Read& callback);
    std::shared_ptr<Request> NewRequest(std::string path) const;
    std::shared_ptr<AsyncTessixOperation<LeaderboardReadResult>> SendRead(std::shared_ptr<Request> request,
                                                                          Read callback);

    UserService* m_userService = nullptr;
};

} // namespace Services
} // namespace vusk::Vorlan::Tessix
