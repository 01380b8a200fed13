#pragma once

#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/OnlineService.h"
#include "vorlan/tessix/services/LeaderboardService.h"
#include "vorlan/tessix/services/LimitedTimeEvent.h"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vusk::Vorlan::Tessix::Services {

class UserService;

/// The platform's limited-time events that the inbox's messages point at. It keeps them in a cache that outlasts the
/// run, asks the platform only for events whose content changed, drops those that have ended, and reads the prize
/// that the player earned in one.
class LimitedTimeEventService final : public OnlineService {
public:
    static constexpr const char* c_lteStorageKey = "tesx.lte.all";

    struct RankedRewardResult {
        std::int64_t Score = 0;
        std::int64_t Rank = 0;
        std::optional<std::int16_t> Partition;
        std::optional<std::string> ScoreMetaData;
        RewardRef Reward;
        std::optional<RequestStatus> RequestResult;

        /// Zeros and no prize unless the reply holds "score", "rank" and "reward".
        static RankedRewardResult CreateFromDataTree(const JsonObject* dataTree, std::optional<RequestStatus> status);
    };

    using Events = std::optional<std::vector<LimitedTimeEventRef>>;
    using EventsReceived = std::function<void(const Events&)>;

    std::string ServiceURLName() const override { return "event"; }
    std::string ServiceVersionString() const override { return "v1"; }
    void Start(IRequestManager& requestManager, IOnlineServiceManager& serviceManager) override;

    /// The cache itself, by event id.
    const std::map<std::int32_t, LimitedTimeEventRef>& CurrentEvents() const { return m_events; }

    /// Drops the events that ended more than the grace before the server's time. False, with nothing dropped, while
    /// that time is not reliable.
    bool PurgeAllExpiredEvents(std::int32_t withDaysGrace, const std::set<std::int32_t>* excluded = nullptr);
    /// The events that the inbox's messages name; null without an inbox service.
    std::shared_ptr<AsyncTessixOperation<Events>> RefreshInboxEvents(bool force, EventsReceived eventDataReceived);
    /// Fetches the events that are not cached, or whose hash the platform says has changed; all of them with force.
    std::shared_ptr<AsyncTessixOperation<Events>> RefreshEvents(std::vector<std::int32_t> eventIds, bool force,
                                                                EventsReceived eventDataReceived);
    // These two give null, and send nothing, while no player is logged in.
    std::shared_ptr<AsyncTessixOperation<LeaderboardSubmitResult>>
    SubmitScoreForEvent(const LimitedTimeEvent& limitedTimeEvent, std::int64_t score, const std::string& scoreMetaData,
                        std::function<void(const LeaderboardSubmitResult&)> callback = nullptr);
    std::shared_ptr<AsyncTessixOperation<RankedRewardResult>>
    GetRankedRewardData(const LimitedTimeEvent& limitedTimeEvent,
                        std::function<void(const RankedRewardResult&)> callback = nullptr);

private:
    void LoadEventsFromDisc();
    void StoreEventsOnDisc() const;
    /// Whether the store's copy of the cache is these members, in this order, already.
    static bool StoreHolds(const std::vector<std::pair<std::string, std::string>>& texts);
    void PurgeEvents(const std::vector<std::int32_t>& ids);
    /// Asks which of the cached events changed, then fetches those with the ones not cached.
    std::shared_ptr<AsyncTessixOperation<Events>> DoCacheValidationCheck(std::vector<std::int32_t> fetch,
                                                                         std::vector<std::int32_t> check,
                                                                         EventsReceived eventDataReceived);
    void OnCacheResultsReceived(Request& request,
                                const std::shared_ptr<MultiPartAsyncTessixOperation<Events>>& operation,
                                std::vector<std::int32_t> fetch, std::vector<std::int32_t> check,
                                EventsReceived callback);
    /// Fetches the events, and adds to the result the cached ones of `additionalIds` that the reply left out.
    void DoActualEventRefresh(const std::vector<std::int32_t>& ids, const std::vector<std::int32_t>& additionalIds,
                              std::shared_ptr<Request> request,
                              const std::shared_ptr<AsyncTessixOperation<Events>>& operation, EventsReceived callback);
    void OnEventsRetreived(Request& request, const std::shared_ptr<AsyncTessixOperation<Events>>& operation,
                           const std::vector<std::int32_t>& additionalIds, const EventsReceived& callback);
    static void OnPostScoreComplete(Request& request, AsyncTessixOperation<LeaderboardSubmitResult>& operation,
                                    const std::function<void(const LeaderboardSubmitResult&)>& callback);
    static void OnGetRankedRewardDataComplete(Request& request, AsyncTessixOperation<RankedRewardResult>& operation,
                                              const std::function<void(const RankedRewardResult&)>& callback);
    std::shared_ptr<Request> NewRequest(const std::string& call) const;
    bool HasAuthenticatedUser() const;

    UserService* m_userService = nullptr;
    std::map<std::int32_t, LimitedTimeEventRef> m_events;
};

} // namespace vusk::Vorlan::Tessix::Services
