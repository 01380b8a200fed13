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

private:
    std::optional<EventInfo> m_eventData;
    std::string m_eventId;
    DateTime m_startTime;
    bool m_isTracked = false;
};

} // namespace vusk::game
