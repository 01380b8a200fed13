/*
 * Times sessions and keeps their running totals in the key-value store, while a second class
 * counts a few player actions within the current session. Boot opens the first session; after
 * BootFinished, pauses close a session and returns open the next. Opening raises OnSessionStart,
 * which clears the counts, then reads, updates and stores the totals before the start is reported.
 * Closing reports first and moves the stored end afterwards, because the report still needs the
 * previous end and the counts.
 */
#include "game/analytics/SessionTracking.h"

#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/rewards/presents/BasePresent.h"
#include "game/rewards/presents/PresentManager.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;

void SessionTracking::Boot() {
    SessionTracking& tracking = *Instance();
    // Must be set before the session opens, since ActivateSession reads it to decide whether the
    // previous end comes from the store.
    tracking.m_isColdBoot = true;
    tracking.m_bootStartTime = ZVKTime::UtcNow();
    tracking.ActivateSession(true);
}

void SessionTracking::BootFinished() {
    SessionTracking& tracking = *Instance();
    tracking.m_isBootFinished = true;
    tracking.m_bootFinishTime = ZVKTime::UtcNow();
}

void SessionTracking::OnApplicationPause(bool paused) {
    if (m_isBootFinished) {
        ActivateSession(!paused);
    }
}

void SessionTracking::ActivateSession(bool activate) {
    if (activate) {
        // Listeners run before the new start time is set, so one that asks for elapsed time here
        // still measures from the previous start.
        OnSessionStart.Raise();
        m_sessionStartTime = ZVKTime::UtcNow();
        // Read before the next line overwrites it. On a first run the default makes both times
        // equal, which the count below relies on.
        m_lastSessionStartTime = KeyValueStorage::GetValue<DateTime>(LAST_SESSION_START_TIME, m_sessionStartTime);
        KeyValueStorage::SetValue(LAST_SESSION_START_TIME, m_sessionStartTime);

        m_lifetimeSessionCount = KeyValueStorage::GetValue<int>(SESSION_COUNT, 1);
        // A first run has equal times and stays at 1; the next start differs and makes it 2.
        if (m_lastSessionStartTime != m_sessionStartTime) {
            ++m_lifetimeSessionCount;
        }
        KeyValueStorage::SetValue(SESSION_COUNT, m_lifetimeSessionCount);

        m_lifetimeActiveDaysAtSessionStart = KeyValueStorage::GetValue<int>(ACTIVE_DAYS, 1);
        if (OnDifferentDays(m_sessionStartTime, m_lastSessionStartTime)) {
            ++m_lifetimeActiveDaysAtSessionStart;
        }
        KeyValueStorage::SetValue(ACTIVE_DAYS, m_lifetimeActiveDaysAtSessionStart);

        // A resume keeps the end that the pause before it set.
        if (m_isColdBoot) {
            // With no stored end the gap to the previous session comes out as 0 seconds.
            m_lastSessionEndTime = KeyValueStorage::GetValue<DateTime>(LAST_SESSION_END_TIME, m_sessionStartTime);
        }
        m_lifetimeSessionTimeAtSessionStart = KeyValueStorage::GetValue<double>(TOTAL_SESSION_TIME, 0.0);
        KeyValueStorage::SetValue(TOTAL_SESSION_TIME, m_lifetimeSessionTimeAtSessionStart);

        if (const auto first = KeyValueStorage::TryGetValue<DateTime>(FIRST_SESSION_TIME)) {
            m_firsteverSessionTime = *first;
        } else {
            m_firsteverSessionTime = m_sessionStartTime;
            KeyValueStorage::SetValue(FIRST_SESSION_TIME, m_firsteverSessionTime);
        }
        KeyValueStorage::Flush();
        Tracking::SessionStart();
        return;
    }
    OnSessionEnd.Raise();
    m_isColdBoot = false;
    // Still measures the gap before this session.
    Tracking::SessionEnd();
    // Has to follow the report: moved up, SecondsBetweenSessions would subtract the end of this
    // session instead of the previous one.
    m_lastSessionEndTime = ZVKTime::UtcNow();
    KeyValueStorage::SetValue(LAST_SESSION_END_TIME, m_lastSessionEndTime);
    // Built from the total at session start, not from the stored one: 3600 s before plus 300 s now
    // stores 3900. Closing twice without a start between therefore adds nothing twice.
    KeyValueStorage::SetValue(TOTAL_SESSION_TIME, m_lifetimeSessionTimeAtSessionStart + SecondsSinceSessionStart());
    KeyValueStorage::Flush();
}

double SessionTracking::SecondsSinceSessionStart() const {
    return (ZVKTime::UtcNow() - m_sessionStartTime).TotalSeconds();
}

double SessionTracking::SecondsSinceBootStart() const {
    return (ZVKTime::UtcNow() - m_bootStartTime).TotalSeconds();
}

int SessionTracking::DaysActive() const {
    // Adds a day once the local date has changed since the start. With 5 days at a 23:50 start, it
    // returns 6 at 00:10, without storing it.
    return m_lifetimeActiveDaysAtSessionStart + (OnDifferentDays(m_sessionStartTime, ZVKTime::UtcNow()) ? 1 : 0);
}

bool SessionTracking::OnDifferentDays(DateTime a, DateTime b) {
    const DateTime localA = a.ToLocalTime();
    const DateTime localB = b.ToLocalTime();
    return localA.Year() != localB.Year() || localA.Date() != localB.Date();
}

void SessionStats::Initialise() {
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.Add(this, &SessionStats::OnDefenderPurchased);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->OnDefenderAssigned.Add(this, &SessionStats::OnDefenderAssigned);
    }
    if (const auto presents = ManagerCollection::Get<PresentManager>()) {
        presents->OnCourierAdded.Add(this, [this] { ++m_courierSpawnCount; });
        presents->OnCourierTapped.Add(this, &SessionStats::OnCourierTapped);
    }
    SessionTracking::Instance()->OnSessionStart.Add(this, &SessionStats::OnSessionStarted);
}

void SessionStats::Shutdown() {
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        characters->OnDefenderPurchased.RemoveAll(this);
    }
    if (const auto setups = ManagerCollection::Get<DefenseSetupManager>()) {
        setups->OnDefenderAssigned.RemoveAll(this);
    }
    if (const auto presents = ManagerCollection::Get<PresentManager>()) {
        presents->OnCourierAdded.RemoveAll(this);
        presents->OnCourierTapped.RemoveAll(this);
    }
    if (SessionTracking::Exists()) {
        SessionTracking::Instance()->OnSessionStart.RemoveAll(this);
    }
}

void SessionStats::OnDefenderPurchased(Defender& /*defender*/, int /*amount*/) {
    ++m_monstersGained;
}

void SessionStats::OnDefenderAssigned(Defender* defender, int /*location*/, int /*room*/) {
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    // The indices come from the defender itself, not from the arguments; if either is negative,
    // the assignment is not counted.
    if (defender && setups && setups->SetupType() == DefenseSetupType::OwnAuditDefense &&
        defender->EnvironmentIndex() >= 0 && defender->RoomIndex() >= 0) {
        ++m_monstersAssigned;
    }
}

void SessionStats::OnCourierTapped(BasePresent& present) {
    if (dynamic_cast<CourierPresent*>(&present)) {
        ++m_couriersTappedCount;
    }
}

void SessionStats::OnSessionStarted() {
    // Cleared at the start rather than the end, so the counts are still there when SessionEnd
    // reports them.
    m_monstersGained = 0;
    m_monstersAssigned = 0;
    m_courierSpawnCount = 0;
    m_couriersTappedCount = 0;
}

} // namespace vusk::game
