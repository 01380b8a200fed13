#pragma once

#include "base/DateTime.h"
#include "game/collectables/ICollectableUtils.h"

#include <optional>
#include <string>

namespace vusk::game {

/// An offer that lasts for a while and may feature one collectable, which chests bought under it can hold.
// TODO(offers): no offer is made yet, so no chest is ever filled for one.
class LimitedTimeOffer {
public:
    /// The collectable that the offer features.
    struct EventInfo {
        LimitedTimeOfferType RewardType = LimitedTimeOfferType::All;
        std::string RewardID;
    };

    LimitedTimeOffer() = default;
    LimitedTimeOffer(std::optional<EventInfo> eventData, std::string eventId, DateTime startTime, bool isTracked)
        : m_eventData(std::move(eventData)),
          m_eventId(std::move(eventId)),
          m_startTime(startTime),
          m_isTracked(isTracked) {}

    const std::optional<EventInfo>& EventData() const { return m_eventData; }
    const std::string& EventID() const { return m_eventId; }
    DateTime StartTime() const { return m_startTime; }
    /// Whether what it gives is reported to economy tracking.
    bool IsTracked() const { return m_isTracked; }
    /// Names this showing of the offer.
    const std::string& GUID() const { return m_guid; }
    DateTime EndTime() const { return m_endTime; }
    /// Which of a tournament's prize ladders the offer raises; below 0 for none.
    int LeaderboardIndex() const { return m_leaderboardIndex; }
    /// The offer changes what the tournaments pay.
    bool HasTournamentRewards() const { return false; }

private:
    std::optional<EventInfo> m_eventData;
    std::string m_eventId;
    DateTime m_startTime;
    bool m_isTracked = false;
    std::string m_guid;
    DateTime m_endTime;
    int m_leaderboardIndex = -1;
};

} // namespace vusk::game
