#pragma once

#include "game/events/LeaderboardEventManagerBase.h"

namespace vusk::game {

/// Runs the special event: the platform's leaderboard events with a type, in which the player assaults the event's
/// own dungeon rather than other players and is ranked among the members of the player's faction. It submits each
/// assault's score, collects the final results and prizes, and keeps the event hub's badge.
class SpecialLeaderboardEventManager final : public LeaderboardEventManagerBase {
public:
    static constexpr int NO_EVENT = INVALID_EVENT_ID;

    /// Reports the score of one assault of the event's dungeon; `sent`, when given, tells whether the server took it.
    /// `assaultId`, when not empty, names the assault: the server counts a score that is sent again under the same
    /// name once.
    engine::Routine SubmitPVERunResultRoutine(std::int64_t eventId, int score, std::shared_ptr<bool> sent = nullptr,
                                              std::string assaultId = {});
    /// The event run has picked its opponent: remembers the offers on sale during this event.
    void OnPVEMatchUp() { CacheOffersAtMatchUp(); }
    /// The event hub's badge: New until the player has opened the hub for this event, then whether a free run waits.
    void BadgeNewEvent(bool enteredEventHub);
    int LastSeenEventID() const { return m_lastSeenEventID; }

    bool DEBUG_showEventPushNotifs() const { return m_DEBUG_showEventPushNotifs; }
    void DEBUG_showEventPushNotifs(bool show) { m_DEBUG_showEventPushNotifs = show; }

    std::string Id() const override { return "SpecialLeaderboardEventManager"; }
    void SaveProfile() override;
    void LoadProfile() override;

    /// The current special event of the running game, or NO_EVENT when there is none or no manager.
    static int CurrentSpecialEventID();

protected:
    void OnUpdate() override;
    bool TakesEvent(const TopEmployeeEvent& event) const override;
    void AdjustOwnRow() override;
    bool PaysPVEEventChests() const override { return true; }
    std::shared_ptr<Chest> MakePrizeChest(const std::string& chestID) const override;
    const char* BestRankKey() const override { return "vusk:spc:prevBestRank"; }
    const char* OfferCacheKey() const override { return "vusk:spc:event:offer"; }
    const char* LastSeenOfferKey() const override { return "pvphub:spc:pg:ls"; }

private:
    int m_lastSeenEventID = INVALID_EVENT_ID;
    bool m_DEBUG_showEventPushNotifs = false;
};

/// A special event's prize chest that names no chest is meant without every "_reward" in it.
std::string StripRewardSuffix(std::string chestID);

} // namespace vusk::game
