#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/profile/IProfileDelegate.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class ChestDatabase;

/// One calendar: a chest for each of its days, day 1 first. Calendars of one cycle follow one another in table order.
class DailyLoginDefinition final : public DatabaseDefinition {
public:
    static void Describe(engine::Type<DailyLoginDefinition>& type);

    std::string ID() const override { return m_loginId; }
    const std::string& CycleType() const { return m_cycleType; }
    /// Chest ids, one a day.
    const std::vector<std::string>& Rewards() const { return m_chestIdDay; }

private:
    std::string m_loginId;
    std::string m_cycleType;
    std::vector<std::string> m_chestIdDay;
};

/// The calendars, grouped by cycle in the order in which each cycle first appears.
class DailyLoginDatabase final : public SerializableDatabase<DailyLoginDefinition> {
public:
    const std::vector<std::string>& Types() const;
    /// Empty for a cycle without rows.
    const std::vector<Row>& GetDefinitionsOfType(std::string_view type) const;
    void PopulateTypes() const;

private:
    mutable bool m_populated = false;
    mutable std::vector<std::string> m_dailyLoginTypes;
    mutable std::map<std::string, std::vector<Row>, std::less<>> m_lookup;
};

/// The daily login: one chest a day from a calendar of seven. A claim unlocks the next day 24 hours later, whenever
/// the player comes back; a missed day loses nothing. Once all seven are claimed, the game server says when the next
/// calendar of the cycle may start. Special cycles, started by an inbox message, run on top of the ordinary one
/// ("normal") and give way to it when their last calendar is done.
///
/// A claim stores the day together with the chest it owes, so that a stop in between neither pays twice nor loses
/// the chest. A cycle that the table lacks never becomes current, so a bad message cannot stall the calendar.
class DailyLoginManager final : public engine::Component,
                                public IDataLoadable,
                                public IProfileDelegate,
                                public IInitialised {
public:
    static constexpr std::string_view PROFILE_KEY = "vusk:dyln";
    static constexpr int MAX_REWARD_DAYS = 7;
    static constexpr std::string_view DAILY_LOGIN_TYPE_DEFAULT = "normal";

    /// One calendar in play.
    struct Calendar {
        std::string CurrentCycle;
        int CurrentDefinitionIndex = 0;
        /// The inbox message that started a special calendar; empty for the ordinary one.
        std::optional<std::string> SpecialEventGUID;
    };

    Event<> OnNewCalendarStarted;
    Event<> OnCalendarRefresh;
    Event<> OnDailyLoginClaimed;

    std::string Id() const override { return "DailyLoginManager"; }
    const DailyLoginDatabase& Database() const { return *m_database; }

    DateTime NextRewardClaimDateTime() const { return m_nextClaimDateTime; }
    /// In seconds since 1970.
    double NextRewardClaimTimeStamp() const { return m_nextClaimTimeStamp; }
    /// 0 or less once the day may be claimed.
    double NextRewardRemainingTime() const;
    /// The day that is claimed next, from 0; MAX_REWARD_DAYS once the calendar is done.
    int NextRewardIndex() const { return m_nextRewardIndex; }
    bool EventIsActive() const { return !m_calendars.empty() && m_nextRewardIndex < MAX_REWARD_DAYS; }
    const Calendar* CurrentCalendar() const { return m_calendars.empty() ? nullptr : &m_calendars.back(); }
    int CurrentDefinitionIndex() const;
    void SetCurrentDefinitionIndex(int index);
    std::string CurrentCycleType() const;
    void SetCurrentCycleType(std::string type);
    /// Null when the cycle has no rows or the index lies outside them.
    std::shared_ptr<const DailyLoginDefinition> CurrentCalendarDefinition() const;
    int CalendarCount() const { return static_cast<int>(m_calendars.size()); }

    /// Gives the day's chest, unless it is not yet due (a debug claim ignores the time). Ends once the chest screen
    /// that it opened has closed.
    engine::Routine ClaimReward(bool isDebug);
    /// Asks the game server whether the next calendar may start.
    engine::Routine RefreshData(bool retryable);
    bool HasNextRewardInCycle() const;
    void ChooseNextEvent();
    bool AppendSpecialDailyLoginEvent();
    void PostNewEventStarted();
    void UpdateBadging();

    int DEBUG_SetCurrentDatabaseIndex(int index);
    int DEBUG_SetNextRewardIndex(int index);
    void DEBUG_SetCycleType(std::string type);
    engine::Routine DEBUG_ResetDailyLogin();
    engine::Routine DEBUG_AlmostResetDailyLogin();
    void DEBUG_ResetClientTime();
    engine::Routine DEBUG_ResetServerTime();

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}
    /// Refuses calendars that would break quietly: no ordinary cycle, a row with fewer than seven days, or a day
    /// whose chest does not exist.
    void CheckContent() const override;
    static void CheckTables(const DailyLoginDatabase& calendars, const ChestDatabase& chests);

    /// For tests: replaces what a data load would read.
    void UseTable(std::shared_ptr<const DailyLoginDatabase> table);

private:
    void OnUpdate() override;
    void QueueSave();
    void SetNextClaim(double timestamp);
    bool CycleHasRows(std::string_view type) const;
    void InboxMessagesChanged();
    void OnlineServicesRefreshed();
    static bool ProfileLoaded();

    std::shared_ptr<const DailyLoginDatabase> m_database = std::make_shared<DailyLoginDatabase>();
    std::vector<Calendar> m_calendars;
    int m_nextRewardIndex = 0;
    DateTime m_nextClaimDateTime = DateTime::MinValue();
    double m_nextClaimTimeStamp = 0;
    std::string m_lastSpecialEventGUID;
    /// Alive while a question to the server about the next calendar is on its way.
    std::weak_ptr<const bool> m_asking;
    bool m_refreshing = false;
};

} // namespace vusk::game
