#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "vorlan/core/Singleton.h"

namespace vusk::game {

class BasePresent;
class Defender;

/// Measures the boot, the player's sessions and the player's lifetime in sessions, active days and play time, and keeps
/// the day of the first session. A session runs from the start, or a return from the background, until the game goes
/// into the background; quitting pauses the game first, so the last session of a run is counted too.
class SessionTracking final : public Vorlan::Singleton<SessionTracking> {
public:
    static constexpr const char* LAST_SESSION_START_TIME = "str:lss";
    static constexpr const char* LAST_SESSION_END_TIME = "str:lse";
    static constexpr const char* TOTAL_SESSION_TIME = "str:ov";
    static constexpr const char* FIRST_SESSION_TIME = "str:fs";
    static constexpr const char* ACTIVE_DAYS = "str:ad";
    static constexpr const char* SESSION_COUNT = "str:sc";

    /// When the game starts, before any manager exists: the store must already work.
    static void Boot();
    /// When the game scene is ready. Pauses before this neither end nor start a session.
    static void BootFinished();

    void ActivateSession(bool activate);

    bool IsColdBoot() const { return m_isColdBoot; }
    double SecondsSinceSessionStart() const;
    double SecondsBetweenSessions() const { return (m_sessionStartTime - m_lastSessionEndTime).TotalSeconds(); }
    double SecondsSinceBootStart() const;
    double SecondsToCompleteBoot() const { return (m_bootFinishTime - m_bootStartTime).TotalSeconds(); }
    double SecondsPlayedSinceFirstBoot() const {
        return m_lifetimeSessionTimeAtSessionStart + SecondsSinceSessionStart();
    }
    DateTime Cohort() const { return m_firsteverSessionTime; }
    int SessionCount() const { return m_lifetimeSessionCount; }
    int SessionsSinceFirstBoot() const { return m_lifetimeSessionCount; }
    int DaysActive() const;

    /// Whether the two fall on different days of the device's calendar.
    static bool OnDifferentDays(DateTime a, DateTime b);
    /// Kept for the callers that describe their state; it writes nothing.
    void LogState(std::string_view /*msg*/) const {}

    Event<> OnSessionStart;
    Event<> OnSessionEnd;

private:
    void OnApplicationPause(bool paused) override;

    DateTime m_firsteverSessionTime;
    DateTime m_bootStartTime;
    DateTime m_bootFinishTime;
    DateTime m_sessionStartTime;
    DateTime m_lastSessionStartTime;
    DateTime m_lastSessionEndTime;
    bool m_isColdBoot = false;
    bool m_isBootFinished = false;
    double m_lifetimeSessionTimeAtSessionStart = 0;
    int m_lifetimeActiveDaysAtSessionStart = 0;
    int m_lifetimeSessionCount = 0;
};

/// Counts a few things of the current session for the event that ends it.
class SessionStats final : public SingletonInstance<SessionStats>, public IInitialised {
public:
    int MonstersGained() const { return m_monstersGained; }
    int MonstersAssigned() const { return m_monstersAssigned; }
    int CouriersSpawned() const { return m_courierSpawnCount; }
    int CouriersTapped() const { return m_couriersTappedCount; }

    void Initialise() override;
    void Shutdown() override;

private:
    void OnDefenderPurchased(Defender& defender, int amount);
    void OnDefenderAssigned(Defender* defender, int location, int room);
    void OnCourierTapped(BasePresent& present);
    void OnSessionStarted();

    int m_monstersGained = 0;
    int m_monstersAssigned = 0;
    int m_courierSpawnCount = 0;
    int m_couriersTappedCount = 0;
};

} // namespace vusk::game
