#pragma once

#include "base/DateTime.h"
#include "base/Enum.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "engine/content/Type.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace vusk::game {

class OnlineServiceManager;

/// Brings the online data up to date in one ordered run: the server's time, the inbox, the platform's events, their
/// rewards, the leaderboards and the defence results. It keeps no timer: something asks for a run, and the refresher
/// decides whether the delay since the start of the last one allows it. It also gathers dungeon uploads into one.
class OnlineServiceRefresher final : public engine::Component {
public:
    /// The order of a run is Time, Inbox, Events, EventRewards, Leaderboard, DefenseResults, which is not this one.
    VUSK_NESTED_ENUM(RefreshStep, None, Time, Inbox, Events, Leaderboard, EventRewards, DefenseResults, MAX);

    static constexpr float SUBMIT_DELAY_SECONDS = 5;

    static void Describe(engine::Type<OnlineServiceRefresher>& type);

    bool IsRefreshing() const { return m_isRefreshing; }
    DateTime LastRefreshTime() const { return m_lastRefreshTime; }
    TimeSpan RefreshDelay() const { return m_refreshDelay; }
    RefreshStep Step() const { return m_step; }
    bool IsWaitingToSubmit() const { return m_waitingToSubmit; }

    /// Once, as the hub starts: the first delayed request waits a full delay.
    void InitialiseServiceRefreshing(OnlineServiceManager& hub);
    void SetRefreshDelay(int seconds) { m_refreshDelay = TimeSpan::FromSeconds(seconds); }
    /// Starts a run unless one is going, or, with `waitForDelay`, unless the delay has not passed yet.
    void RefreshServices(bool waitForDelay);
    void ConsiderRefreshingServices() { RefreshServices(true); }
    void HandleInput() { RefreshServices(true); }
    void RefreshServicesImmediately() { RefreshServices(false); }
    /// One upload of the dungeon a few seconds after the first request; those in between add nothing.
    void QueueSubmitDungeon();

    /// At the end of a full run.
    Event<> RefreshComplete;
    /// With each step that finished, and with None at the end of a full run.
    Event<RefreshStep> RefreshStepCompleted;

private:
    engine::Routine Run();
    engine::Routine RefreshLimitedTimeEvents();
    engine::Routine SubmitDungeonAfterDelay();
    /// Ends a run early: the next delayed request may run again soon.
    void Stop();

    int m_secsBetweenServicesRefresh = 300;
    int m_secsFastRefresh = 30;
    OnlineServiceManager* m_hub = nullptr;
    bool m_isRefreshing = false;
    DateTime m_lastRefreshTime;
    TimeSpan m_refreshDelay = TimeSpan::FromSeconds(300);
    RefreshStep m_step = RefreshStep::None;
    bool m_waitingToSubmit = false;
    bool m_lteRefreshSuccess = false;
};

} // namespace vusk::game
