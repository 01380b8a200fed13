#include "game/gameserver/OnlineServiceRefresher.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/inbox/InboxManager.h"
#include "game/profile/Profile.h"
#include "game/pvp/factions/FactionsManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/tessix/services/LimitedTimeEventService.h"
#include "vorlan/tessix/services/TimeService.h"

#include <memory>

namespace vusk::game {

using Vorlan::ZVKLog;
using Vorlan::Tessix::LimitedTimeEvent;
using Vorlan::Tessix::Services::LimitedTimeEventService;
using Vorlan::Tessix::Services::TimeService;
using Reliability = TimeService::Reliability;

void OnlineServiceRefresher::Describe(engine::Type<OnlineServiceRefresher>& type) {
    type.Base<engine::Component>()
        .Field("secsBetweenServicesRefresh", &OnlineServiceRefresher::m_secsBetweenServicesRefresh)
        .Field("secsFastRefresh", &OnlineServiceRefresher::m_secsFastRefresh);
}

void OnlineServiceRefresher::InitialiseServiceRefreshing(OnlineServiceManager& hub) {
    m_hub = &hub;
    SetRefreshDelay(m_secsBetweenServicesRefresh);
    m_lastRefreshTime = ZVKTime::UtcNow();
}

void OnlineServiceRefresher::RefreshServices(bool waitForDelay) {
    if (waitForDelay && ZVKTime::UtcNow() - m_lastRefreshTime <= m_refreshDelay) {
        return;
    }
    if (m_isRefreshing || m_hub == nullptr) {
        return;
    }
    // The delay counts from the start of a run, so a slow run does not push the next one back.
    m_lastRefreshTime = ZVKTime::UtcNow();
    ZVKLog::Info("Refreshing Services");
    m_isRefreshing = true;
    StartRoutine(Run());
}

void OnlineServiceRefresher::Stop() {
    m_isRefreshing = false;
    SetRefreshDelay(m_secsFastRefresh);
}

engine::Routine OnlineServiceRefresher::Run() {
    // The log-in that asks for the first run can be back before the saved game has loaded. The steps change what the
    // save holds (the inbox claims a gift as it arrives and stores its state), and the load would then take the player
    // back while the next save wrote the older state over the claims: so the run waits for the load.
    const auto isLoaded = [] {
        const auto profile = Profile::Instance();
        return !profile || profile->IsLoaded();
    };
    if (!isLoaded()) {
        co_await engine::Until(isLoaded);
    }
    m_step = RefreshStep::Time;
    if (auto* time = m_hub->GetTessixService<TimeService>();
        time && time->ServerTimeReliability() != Reliability::TimeReliable) {
        // A failed reply leaves the service without time, which would otherwise hold the run open for good.
        auto failed = std::make_shared<bool>(false);
        time->Synchronised.Add(this, [failed](bool success, std::int64_t) { *failed = !success; });
        time->Synchronise(true);
        while (time->ServerTimeReliability() != Reliability::TimeReliable) {
            if (*failed || time->ServerTimeReliability() == Reliability::TimeUnreliableDisconnected) {
                time->Synchronised.RemoveAll(this);
                Stop();
                co_return;
            }
            co_await engine::NextFrame();
        }
        time->Synchronised.RemoveAll(this);
    }
    RefreshStepCompleted.Raise(RefreshStep::Time);

    m_step = RefreshStep::Inbox;
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        co_await inbox->RefreshMessages();
    }
    RefreshStepCompleted.Raise(RefreshStep::Inbox);

    m_lteRefreshSuccess = false;
    m_step = RefreshStep::Events;
    co_await RefreshLimitedTimeEvents();
    if (!m_lteRefreshSuccess) {
        Stop();
        co_return;
    }
    RefreshStepCompleted.Raise(RefreshStep::Events);

    // A game-server log-in that failed earlier is tried again here rather than leaving every later run at this gate.
    if (!m_hub->IsDedicatedServerConnected() && m_hub->LoggedIntoTessix()) {
        co_await m_hub->LogInToGameServer();
    }
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>();
    if (!tournaments || !special || !tournaments->HasTessixEventsToProcess() || !special->HasTessixEventsToProcess() ||
        !m_hub->IsDedicatedServerConnected()) {
        Stop();
        co_return;
    }

    m_step = RefreshStep::EventRewards;
    co_await tournaments->RetrieveEventResults();
    co_await special->RetrieveEventResults();
    RefreshStepCompleted.Raise(RefreshStep::EventRewards);

    m_step = RefreshStep::Leaderboard;
    // A player logged out in the meantime ends the run instead of holding it open until the next log-in.
    if (!m_hub->IsDedicatedServerConnected()) {
        Stop();
        co_return;
    }
    co_await tournaments->RefreshResultsForCurrentEvent();
    co_await special->RefreshResultsForCurrentEvent();
    RefreshStepCompleted.Raise(RefreshStep::Leaderboard);

    m_step = RefreshStep::DefenseResults;
    co_await tournaments->RetrieveDefenseResults();
    RefreshStepCompleted.Raise(RefreshStep::DefenseResults);

    const auto done = [](const LeaderboardEventManagerBase& manager) {
        return manager.HasLeaderboards() && (!manager.HasEventResult() || manager.HasUndisplayedEventResults());
    };
    if (!done(*tournaments) || !done(*special)) {
        Stop();
        co_return;
    }
    m_step = RefreshStep::None;
    m_isRefreshing = false;
    SetRefreshDelay(m_secsBetweenServicesRefresh);
    RefreshStepCompleted.Raise(RefreshStep::None);
    RefreshComplete.Raise();
}

engine::Routine OnlineServiceRefresher::RefreshLimitedTimeEvents() {
    auto* events = m_hub->GetTessixService<LimitedTimeEventService>();
    if (events == nullptr) {
        co_return;
    }
    if (!events->PurgeAllExpiredEvents(0)) {
        ZVKLog::Warning("Reliable time was not available so LTEs could not be purged. This client is potentially "
                        "running with out of date LTE data.");
    }
    const auto operation = events->RefreshInboxEvents(false, nullptr);
    if (!operation) {
        co_return;
    }
    co_await operation;
    if (operation->IsSuccessful() && !events->CurrentEvents().empty()) {
        for (const auto& [id, event] : events->CurrentEvents()) {
            if (event->Type != LimitedTimeEvent::LTEType::UserEvent) {
                ZVKLog::Error("LTE is of type: {0}. Only UserEvent is supported. Check the event type in the "
                              "generator/generated message.",
                              event->Type);
            }
        }
        m_lteRefreshSuccess = true;
    }
}

void OnlineServiceRefresher::QueueSubmitDungeon() {
    if (!m_waitingToSubmit) {
        m_waitingToSubmit = true;
        StartRoutine(SubmitDungeonAfterDelay());
    }
}

engine::Routine OnlineServiceRefresher::SubmitDungeonAfterDelay() {
    ZVKLog::Info("Waiting before submitting dungeon state...");
    co_await engine::Seconds(SUBMIT_DELAY_SECONDS);
    m_waitingToSubmit = false;
    ZVKLog::Info("Submitting dungeon state");
    if (const auto factions = ManagerCollection::Get<FactionsManager>()) {
        factions->SubmitDungeonState();
    }
}

} // namespace vusk::game
