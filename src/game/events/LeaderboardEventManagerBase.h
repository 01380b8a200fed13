#pragma once

#include "base/Event.h"
#include "base/JsonValue.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/TopEmployeeEvent.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/EventData.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/inbox/InboxMessage.h"
#include "game/profile/IProfileDelegate.h"
#include "game/pvp/PvPDefenseResult.h"
#include "vorlan/tessix/services/User.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class LimitedTimeOfferManager;
class OnlineServiceManager;

/// What the tournament manager and its twin for the special event share: the platform's events of their kind, the
/// current one and its leaderboard, the player's row, the results and prizes of finished events, and the offers seen
/// during each. Each twin says which events it takes, where it stores itself, and how its prizes are paid.
class LeaderboardEventManagerBase : public engine::Component, public IInitialised, public IProfileDelegate {
public:
    static constexpr int INVALID_EVENT_ID = -1;
    static constexpr int NO_BEST_RANK = 2147483647;
    /// The leaderboard keeps this many rows around the player's own, either side.
    static constexpr int RANK_WINDOW = 15;
    static constexpr int UNTRIMMED_ROWS = 30;

    /// The offers that were on sale during one event, as they stood at the last match-up in it.
    struct LeaderboardOfferEvent {
        std::vector<std::string> OfferEventIDs;
        std::vector<int> OfferLeaderboardIndexs;
        /// Server time in seconds since 1970.
        float LastMatchUpTimeStamp = 0;

        std::string ToJson() const;
        /// Nothing for text that is no such record.
        static std::optional<LeaderboardOfferEvent> FromJson(std::string_view text);
    };

    const std::vector<std::shared_ptr<TopEmployeeEvent>>& Events() const { return m_events; }
    const std::vector<std::shared_ptr<TopEmployeeResult>>& PendingEventResults() const { return m_eventResults; }
    /// Replaced by every trim: read it anew each time.
    const std::vector<std::shared_ptr<LeaderboardEntry>>& LeaderboardEntries() const { return m_leaderboardEntries; }
    const std::vector<PvPDefenseResult>& UnreadDefenseResults() const { return m_unreadDefenseResults; }
    const LeaderboardEntry& UserScore() const { return *m_userScore; }
    const std::shared_ptr<TopEmployeeEvent>& CurrentEvent() const { return m_currentEvent; }
    int CurrentEventID() const { return m_currentEventID; }
    int PreviousCareerBestRank() const { return m_previousCareerBestRank; }
    bool HasTessixEventsToProcess() const { return !m_events.empty() || !m_eventResults.empty(); }
    bool HasLeaderboards() const { return m_hasLeaderboards; }
    bool HasEvent() const { return m_currentEventID != INVALID_EVENT_ID; }
    bool HasEventResult() const { return !m_eventResults.empty(); }
    bool HasUndisplayedEventResults() const;
    bool HasDefenseResultsWithKeys() const;
    /// Negative once the end has passed; 0 without a current event.
    int RemainingSecondsInCurrentEvent() const;
    int CurrentTier() const { return m_initialised ? m_userScore->Tier : -1; }
    bool HasPayGradesBadge() const { return m_hasPaygradesBadge; }
    const std::map<std::int64_t, LeaderboardOfferEvent>& CachedOffers() const { return m_cachedOffers; }

    void Initialise() override;
    void Shutdown() override;
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}

    void HandleLoginChanged(const Vorlan::Tessix::UserRef& user);
    void RefreshStepCompleted(OnlineServiceRefresher::RefreshStep step);
    /// Rebuilds the event list from the platform's current events; the current event is chosen later.
    void PopulateWithEventsFromTessix();
    /// The same with the platform's events given, in the order the platform lists them.
    void PopulateWithEvents(const std::vector<Vorlan::Tessix::LimitedTimeEventRef>& platformEvents);
    /// A finished event whose result waits to be shown comes first, else the running event that ends last.
    void SelectCurrentEvent();
    void SetCurrentEvent(std::shared_ptr<TopEmployeeEvent> leaderboardEvent);
    bool DoesCurrentEventStillExist() const;
    /// Fetches the leaderboard of the current event.
    engine::Routine RefreshResultsForCurrentEvent();
    /// Reads an event reply: the leaderboards of finished events go to their results, that of the current event to
    /// the player's row and the trimmed list.
    void ParseEventData(std::vector<EventData> events, const JsonObject* response);
    void SortAndTrimLeaderboard();
    /// Builds the results of finished events from the unread reward messages.
    engine::Routine RetrieveEventResults();
    void ClaimLeaderboardReward(const std::shared_ptr<TopEmployeeResult>& result);
    bool ProcessLeaderboardReward(const std::string& chestID, std::int64_t lbEventID, int lbRewardTier, int lbRank);
    engine::Routine RetrieveDefenseResults();
    void MarkDefenseResultsAsRead();
    void UpdateBadge();
    void ClearBadge();
    /// Announces the end of the current event once, and brings the next refresh forward.
    void CheckForExpiredEvent();

    /// The player's tier and rank.
    Event<int, int> OnUserScoreChanged;
    Event<> CurrentEventChanged;
    Event<> CurrentEventFullyLoaded;
    Event<> CurrentEventExpired;
    Event<> DefenseResultsCleared;
    Event<> BadgesChanged;

    /// The opponent of the attack under way is one of the first bots a new player meets.
    bool isNufBattle = false;

protected:
    virtual bool TakesEvent(const TopEmployeeEvent& event) const = 0;
    /// The player's row has just taken the server's; the special event moves it into the faction's partition.
    virtual void AdjustOwnRow() {}
    virtual bool PaysPVEEventChests() const = 0;
    /// The chest of a prize; the special event also tries the identifier without its prize suffix.
    virtual std::shared_ptr<class Chest> MakePrizeChest(const std::string& chestID) const;

    virtual const char* BestRankKey() const = 0;
    virtual const char* OfferCacheKey() const = 0;
    virtual const char* LastSeenOfferKey() const = 0;

    /// Records the offers of the current event at a match-up.
    void CacheOffersAtMatchUp();
    /// Takes a submitted score's reply as the player's row, while the event it was for is still current.
    void ApplyScoreReply(std::int64_t eventId, LeaderboardEntry row, int partitionForTier);
    /// Gives the player's row the faction that a row from the server names.
    void TakeServerFaction(const LeaderboardEntry& row);
    std::int64_t GameServerUserId() const;
    void QueueSave();

    OnlineServiceManager* m_onlineServiceManager = nullptr;
    LimitedTimeOfferManager* m_limitedTimeOfferManager = nullptr;
    std::string m_lastSeenOffer;
    std::vector<PvPDefenseResult> m_unreadDefenseResults;
    std::vector<std::shared_ptr<TopEmployeeEvent>> m_events;
    std::vector<std::shared_ptr<TopEmployeeResult>> m_eventResults;
    std::vector<std::shared_ptr<LeaderboardEntry>> m_leaderboardEntries;
    std::shared_ptr<TopEmployeeEvent> m_currentEvent;
    int m_currentEventID = INVALID_EVENT_ID;
    std::shared_ptr<LeaderboardEntry> m_userScore = std::make_shared<LeaderboardEntry>();
    std::map<std::int64_t, LeaderboardOfferEvent> m_cachedOffers;
    int m_leaderboardPartition = 0;
    int m_previousCareerBestRank = NO_BEST_RANK;
    bool m_isRetrievingResults = false;
    bool m_isGettingDefenseResults = false;
    bool m_hasLeaderboards = false;
    bool m_hasPaygradesBadge = false;
    bool m_initialised = false;

private:
    engine::Routine CollectEventData(std::shared_ptr<AppServer::AsyncOperation<std::vector<EventData>>> operation);
};

} // namespace vusk::game
