/*
 * Keeps the player's place in the login calendars and pays out each day's chest. The calendars
 * form a stack whose last entry is in play, while a single day count and a single claim time serve
 * whichever calendar that is. ClaimReward moves both on and stores them before the chest screen
 * runs. Once the last day is claimed, RefreshData asks the server, and ChooseNextEvent then picks
 * the next row, a special cycle from the inbox or the ordinary cycle underneath. Inbox and
 * online-service changes can start the same refresh, and listeners hear of the results through
 * events.
 */
#include "game/rewards/dailylogin/DailyLoginManager.h"

#include "game/app/data/DataLoaders.h"
#include "game/app/format/TimeFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/time/ZVKTime.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/inbox/InboxManager.h"
#include "game/profile/Profile.h"
#include "game/rewards/chests/ChestDefinition.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/rewards/missions/MissionTracker.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

// The strings are the names the fields are registered under, so renaming a member must leave them
// as they are.
void DailyLoginDefinition::Describe(engine::Type<DailyLoginDefinition>& type) {
    type.Field("loginId", &DailyLoginDefinition::m_loginId)
        .Field("cycleType", &DailyLoginDefinition::m_cycleType)
        .Field("chestIdDay", &DailyLoginDefinition::m_chestIdDay);
}

// Rebuilds both indexes from nothing, so a second call does not double the rows. Rows of the
// cycles "normal", "x", "normal" give the types {"normal", "x"}, with two rows under "normal" in
// table order.
void DailyLoginDatabase::PopulateTypes() const {
    m_dailyLoginTypes.clear();
    m_lookup.clear();
    for (const auto& row : *this) {
        auto [found, added] = m_lookup.try_emplace(row->CycleType());
        if (added) {
            m_dailyLoginTypes.push_back(row->CycleType());
        }
        found->second.push_back(row);
    }
    m_populated = true;
}

// Builds the index on first use, for a table that never went through UseTable.
const std::vector<std::string>& DailyLoginDatabase::Types() const {
    if (!m_populated) {
        PopulateTypes();
    }
    return m_dailyLoginTypes;
}

const std::vector<DailyLoginDatabase::Row>& DailyLoginDatabase::GetDefinitionsOfType(std::string_view type) const {
    // The result is a reference, so an unknown cycle needs an empty list that outlives the call.
    static const std::vector<Row> none;
    if (!m_populated) {
        PopulateTypes();
    }
    const auto found = m_lookup.find(type);
    return found != m_lookup.end() ? found->second : none;
}

void DailyLoginManager::LoadData(IDataLoader& loader) {
    std::shared_ptr<DailyLoginDatabase> table;
    loader.Load("Data/DailyLoginDatabase", table);
    // A failed load leaves an empty table rather than a null one, because the other methods
    // dereference m_database without a check.
    UseTable(table ? table : std::make_shared<DailyLoginDatabase>());
}

// The table must not be null. Indexing it here spares the first lookup the work.
void DailyLoginManager::UseTable(std::shared_ptr<const DailyLoginDatabase> table) {
    m_database = std::move(table);
    m_database->PopulateTypes();
}

// Reads both tables through its own loader, so the check neither needs nor changes the table in
// m_database.
void DailyLoginManager::CheckContent() const {
    ResourceDataLoader builtIn;
    const auto calendars = builtIn.Load<DailyLoginDatabase>("Data/DailyLoginDatabase");
    const auto chests = builtIn.Load<ChestDatabase>(ChestDatabase::ResourcesDataFile);
    if (!calendars || !chests) {
        throw std::runtime_error("The daily login needs its calendar table and the chest table");
    }
    CheckTables(*calendars, *chests);
}

void DailyLoginManager::CheckTables(const DailyLoginDatabase& calendars, const ChestDatabase& chests) {
    if (calendars.GetDefinitionsOfType(DAILY_LOGIN_TYPE_DEFAULT).empty()) {
        throw std::runtime_error("The daily login needs a calendar of the ordinary cycle, \"normal\"");
    }
    for (const auto& row : calendars) {
        // More than seven days pass the check, but a calendar counts as done at MAX_REWARD_DAYS,
        // so further chests are not reached.
        if (static_cast<int>(row->Rewards().size()) < MAX_REWARD_DAYS) {
            throw std::runtime_error("Calendar " + row->ID() + " has fewer than seven days");
        }
        for (const std::string& chest : row->Rewards()) {
            if (!chests.GetDefinitionByStringId(chest, false)) {
                throw std::runtime_error("Calendar " + row->ID() + " names the chest " + chest +
                                         ", which does not exist");
            }
        }
    }
}

// Goes negative once the day is due; code that shows the wait clamps it to 0.
double DailyLoginManager::NextRewardRemainingTime() const {
    return m_nextClaimTimeStamp - ZVKTime::UtcNowTimestamp();
}

// Reads the top of the stack. While a special calendar runs, the ordinary one below keeps its own
// index untouched.
int DailyLoginManager::CurrentDefinitionIndex() const {
    return m_calendars.empty() ? 0 : m_calendars.back().CurrentDefinitionIndex;
}

void DailyLoginManager::SetCurrentDefinitionIndex(int index) {
    if (!m_calendars.empty()) {
        m_calendars.back().CurrentDefinitionIndex = index;
    }
}

std::string DailyLoginManager::CurrentCycleType() const {
    return m_calendars.empty() ? std::string(DAILY_LOGIN_TYPE_DEFAULT) : m_calendars.back().CurrentCycle;
}

void DailyLoginManager::SetCurrentCycleType(std::string type) {
    if (!m_calendars.empty()) {
        m_calendars.back().CurrentCycle = std::move(type);
    }
}

std::shared_ptr<const DailyLoginDefinition> DailyLoginManager::CurrentCalendarDefinition() const {
    if (m_calendars.empty()) {
        return nullptr;
    }
    const auto& rows = m_database->GetDefinitionsOfType(m_calendars.back().CurrentCycle);
    const int index = m_calendars.back().CurrentDefinitionIndex;
    // The index may come from a stored profile or a debug call and the table may have fewer rows
    // by now, so it is checked against the rows at every use.
    return index >= 0 && index < static_cast<int>(rows.size()) ? rows[index] : nullptr;
}

// Counts calendars, not days: in a cycle of four rows, index 2 still has a successor (3 < 4) and
// index 3 has none.
bool DailyLoginManager::HasNextRewardInCycle() const {
    const auto& rows = m_database->GetDefinitionsOfType(CurrentCycleType());
    return !rows.empty() && CurrentDefinitionIndex() + 1 < static_cast<int>(rows.size());
}

bool DailyLoginManager::CycleHasRows(std::string_view type) const {
    return !m_database->GetDefinitionsOfType(type).empty();
}

// The one place that sets the claim time after construction, so that the timestamp and its
// DateTime form stay in step.
void DailyLoginManager::SetNextClaim(double timestamp) {
    m_nextClaimTimeStamp = timestamp;
    m_nextClaimDateTime = ZVKTime::ToDateTime(timestamp);
}

void DailyLoginManager::QueueSave() {
    if (const auto profile = Profile::Instance()) {
        profile->QueueSave(this);
    }
}

bool DailyLoginManager::ProfileLoaded() {
    const auto profile = Profile::Instance();
    return profile && profile->IsLoaded();
}

// Checks that a day is due, makes the chest, advances and stores the state, and only then hands
// over to the chest screen. Each early exit leaves the day unclaimed.
engine::Routine DailyLoginManager::ClaimReward(bool isDebug) {
    if (!CurrentCalendarDefinition()) {
        co_return;
    }
    if (NextRewardRemainingTime() > 0 && !isDebug) {
        co_return;
    }
    // All days are claimed, so the server is asked first. The claim goes on only if that brought a
    // new calendar whose first day is already due.
    if (!EventIsActive()) {
        co_await RefreshData(true);
        if (!EventIsActive() || NextRewardRemainingTime() > 0) {
            co_return;
        }
    }
    // Fetched again, because the wait above may have put another calendar in play.
    const auto row = CurrentCalendarDefinition();
    if (!row || m_nextRewardIndex >= static_cast<int>(row->Rewards().size())) {
        co_return;
    }
    const auto chests = ManagerCollection::Get<ChestManager>();
    const auto flow = ManagerCollection::Get<ChestRewardManager>();
    // The chest is made before the day count moves, so an id that yields no chest costs the player
    // no day.
    const auto chest = chests ? chests->MakeChest(row->Rewards()[m_nextRewardIndex], false) : nullptr;
    if (!chest || !flow) {
        ZVKLog::Error("DailyLoginManager::ClaimReward | No chest " + row->Rewards()[m_nextRewardIndex]);
        co_return;
    }
    ++m_nextRewardIndex;
    // Counts from the moment of the claim, not from when the day fell due: a day due on Monday at
    // 9:00 but claimed on Wednesday at 20:00 unlocks the next one on Thursday at 20:00.
    SetNextClaim(ZVKTime::UtcNowTimestamp() + ZVKTime::SECONDS_PER_DAY);
    // The week's last claim counts towards the streak missions now, not when its chest screen closes, so that the
    // count is queued with the claim and a stop in between does not lose it.
    if (m_nextRewardIndex == MAX_REWARD_DAYS) {
        if (MissionTracker* missions = MissionTracker::Get()) {
            missions->DailyLoginStreak();
        }
    }
    // The flow stores what the chest owes at once; the claimed day is stored with it, so that a stop before the
    // chest screen closes neither offers the day again nor loses the chest.
    SaveProfile();
    QueueSave();
    co_await flow->ObtainChestRoutine(chest, EconomyTracking::Context::Calendar_Reward, nullptr, false);

    if (!EventIsActive()) {
        // Started without waiting, so the listeners below hear of the claim without depending on
        // the server's answer.
        StartRoutine(RefreshData(true));
    }
    QueueSave();
    // The claim is already stored by now. A listener that throws is logged and does not end the
    // routine with an error.
    try {
        OnDailyLoginClaimed.Raise();
    } catch (const std::exception& error) {
        ZVKLog::Error(std::string("DailyLoginManager::ClaimReward | A listener failed: ") + error.what());
    }
}

engine::Routine DailyLoginManager::RefreshData(bool retryable) {
    // A claim, a refresh and an inbox change may all ask at once, and the answers may come back in any order: one
    // that tells of the week that another has just begun would lock the new calendar's first day until the week's
    // end. So there is one question at a time, and whoever asks meanwhile waits for its answer.
    if (!m_asking.expired()) {
        // The waiting caller returns without a question of its own; the state that the first
        // answer left behind serves it too.
        co_await engine::While([this] { return !m_asking.expired(); });
        co_return;
    }
    // The routine holds the only strong reference, so m_asking expires on every way out, early
    // returns and exceptions included. No flag has to be reset.
    const auto asking = std::make_shared<const bool>(true);
    m_asking = asking;
    auto reply = std::make_shared<std::optional<EventService::DailyLoginResult>>();
    co_await EventService::GetDailyLoginData(retryable, reply);
    // Without an answer nothing changes, and a later event or claim may ask again.
    if (!*reply) {
        co_return;
    }
    // A calendar that has begun meanwhile is not the server's to move.
    if (EventIsActive()) {
        co_return;
    }
    if ((*reply)->IsNewCalendar) {
        ChooseNextEvent();
        co_return;
    }
    // The server's unlock time is on its own clock, and every other claim time on the device's, which the player can
    // set and which may lie days or months away from the server's. What is kept is the server's wait, counted from
    // the device's now: compared with the device's time as it stands, the server's stamp would keep the next
    // calendar's first day locked, or show it open, for as long as the two clocks differ.
    const double serverNow = ZVKTime::ToTimestamp(ZVKTime::GetCurrentServerTime());
    // With the server at 1000, its unlock time at 4600 and the device at 500000, the wait is 3600
    // and the claim time becomes 503600.
    SetNextClaim(ZVKTime::UtcNowTimestamp() + (static_cast<double>((*reply)->UnlockTimestamp) - serverNow));
    ZVKLog::Error("Server said it's not time for a new calendar yet. Must wait " +
                  TimeFormatter::TimeToString(std::max(0.0, NextRewardRemainingTime())) +
                  " until next calendar will start.");
    OnCalendarRefresh.Raise();
    QueueSave();
}

// Moves on once a calendar is done. An ordinary cycle of three rows goes 0, 1, 2 and back to 0. A
// special cycle runs through its rows once and is then popped, which uncovers the ordinary
// calendar at the index it had. The claim time is left as it was.
void DailyLoginManager::ChooseNextEvent() {
    m_nextRewardIndex = 0;
    // Read before the stack changes, since the branches below depend on the cycle that has just
    // ended.
    const bool ordinary = CurrentCycleType() == DAILY_LOGIN_TYPE_DEFAULT;
    if (HasNextRewardInCycle()) {
        SetCurrentDefinitionIndex(CurrentDefinitionIndex() + 1);
        // A special cycle with rows left carries on, and no other message may cut in between its
        // calendars.
        if (!ordinary) {
            PostNewEventStarted();
            QueueSave();
            return;
        }
    } else if (ordinary) {
        SetCurrentDefinitionIndex(0);
    }
    // The size check keeps at least one calendar on the stack.
    if (!ordinary && m_calendars.size() > 1) {
        m_calendars.pop_back();
    }
    // On success the call announces the new calendar itself, so announcing it here as well would
    // raise the event twice.
    if (!AppendSpecialDailyLoginEvent()) {
        PostNewEventStarted();
    }
    QueueSave();
}

// Puts the first usable inbox message's cycle on top of the stack. The day count is shared by all
// calendars, so both callers here come with it at 0. Saving is left to them.
bool DailyLoginManager::AppendSpecialDailyLoginEvent() {
    const auto inbox = ManagerCollection::Get<InboxManager>();
    if (!inbox) {
        return false;
    }
    auto messages = inbox->GetMessages(InboxMessageType::DailyLoginEvent);
    // The message that expires soonest goes first; equal expiry times keep the inbox order.
    std::ranges::stable_sort(messages, {}, [](const InboxMessageRef& message) { return message->ExpiryTime(); });
    for (const InboxMessageRef& message : messages) {
        // The message may still be in the inbox after its cycle has ended and must not start it
        // again straight away.
        if (message->GUID() == m_lastSpecialEventGUID) {
            continue;
        }
        std::string cycle =
            IInboxMessageExtentions::Get(*message, InboxFields::DailyLoginEventType, DAILY_LOGIN_TYPE_DEFAULT);
        // A cycle that the table lacks would have no calendar to show or claim, and would stay current for good.
        if (!CycleHasRows(cycle)) {
            ZVKLog::Error("DailyLoginManager | The message " + message->GUID() + " names the unknown cycle " + cycle);
            continue;
        }
        m_lastSpecialEventGUID = message->GUID();
        m_calendars.push_back({std::move(cycle), 0, message->GUID()});
        PostNewEventStarted();
        return true;
    }
    return false;
}

void DailyLoginManager::PostNewEventStarted() {
    UpdateBadging();
    OnNewCalendarStarted.Raise();
}

void DailyLoginManager::UpdateBadging() {
    if (const auto areas = ManagerCollection::Get<GameAreaManager>()) {
        areas->BadgeArea(GameAreas::DailyLogin,
                         NextRewardRemainingTime() <= 0 ? BadgeTypes::Exclaimation : BadgeTypes::None, -1);
    }
}

// A day falls due simply because time passes, with no event to mark it, so the badge is worked out
// again on every update.
void DailyLoginManager::OnUpdate() {
    UpdateBadging();
}

// Before the profile is loaded there is no stored state to act on, and LoadProfile would replace
// whatever was changed here.
void DailyLoginManager::InboxMessagesChanged() {
    if (!ProfileLoaded()) {
        return;
    }
    if (!EventIsActive()) {
        // With the calendar done, the server decides first; if it allows a new one,
        // ChooseNextEvent looks through the inbox itself.
        StartRoutine(RefreshData(false));
    } else if (CurrentCycleType() == DAILY_LOGIN_TYPE_DEFAULT && m_nextRewardIndex == 0) {
        if (AppendSpecialDailyLoginEvent()) {
            QueueSave();
        }
    }
}

void DailyLoginManager::OnlineServicesRefreshed() {
    if (!EventIsActive() && ProfileLoaded()) {
        StartRoutine(RefreshData(false));
    }
}

void DailyLoginManager::Initialise() {
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        if (auto* refresher = online->Refresher()) {
            refresher->RefreshComplete.Add(this, &DailyLoginManager::OnlineServicesRefreshed);
        }
    }
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.Add(this, &DailyLoginManager::InboxMessagesChanged);
    }
}

// Mirrors Initialise: each handler bound to this object there is removed here.
void DailyLoginManager::Shutdown() {
    if (const auto online = ManagerCollection::Get<OnlineServiceManager>()) {
        if (auto* refresher = online->Refresher()) {
            refresher->RefreshComplete.RemoveAll(this);
        }
    }
    if (const auto inbox = ManagerCollection::Get<InboxManager>()) {
        inbox->OnMessagesChanged.RemoveAll(this);
    }
}

int DailyLoginManager::DEBUG_SetCurrentDatabaseIndex(int index) {
    const int rows = static_cast<int>(m_database->GetDefinitionsOfType(CurrentCycleType()).size());
    // The inner max keeps the upper bound from falling below 0 for a cycle without rows, since
    // std::clamp needs its bounds in order.
    index = std::clamp(index, 0, std::max(0, rows - 1));
    SetCurrentDefinitionIndex(index);
    QueueSave();
    return index;
}

int DailyLoginManager::DEBUG_SetNextRewardIndex(int index) {
    const auto row = CurrentCalendarDefinition();
    const int days = row ? static_cast<int>(row->Rewards().size()) : 0;
    // Stops at the last day, so seven days allow 0 to 6 and this call cannot mark such a calendar
    // as done.
    m_nextRewardIndex = std::clamp(index, 0, std::max(0, days - 1));
    QueueSave();
    return m_nextRewardIndex;
}

void DailyLoginManager::DEBUG_SetCycleType(std::string type) {
    SetCurrentCycleType(std::move(type));
    QueueSave();
}

// Sets the server's timer first and then the local state. The reply is not read, so the local
// reset happens whatever the server answered.
engine::Routine DailyLoginManager::DEBUG_ResetDailyLogin() {
    auto reply = std::make_shared<std::optional<EventService::DailyLoginResult>>();
    co_await EventService::SetDailyLoginTimer(0, reply);
    if (m_calendars.size() > 1) {
        // Drops the special calendars and keeps the ordinary one at the bottom.
        m_calendars.resize(1);
    }
    SetCurrentDefinitionIndex(0);
    m_nextRewardIndex = 0;
    SetNextClaim(ZVKTime::UtcNowTimestamp());
    // Forgotten so that a message still in the inbox can start its cycle again.
    m_lastSpecialEventGUID.clear();
    QueueSave();
}

engine::Routine DailyLoginManager::DEBUG_AlmostResetDailyLogin() {
    auto reply = std::make_shared<std::optional<EventService::DailyLoginResult>>();
    co_await EventService::SetDailyLoginTimer(10, reply);
    SetNextClaim(ZVKTime::UtcNowTimestamp() + 10);
    QueueSave();
}

// Changes the device's claim time alone; DEBUG_ResetServerTime is the counterpart for the server's
// timer.
void DailyLoginManager::DEBUG_ResetClientTime() {
    SetNextClaim(ZVKTime::UtcNowTimestamp());
    QueueSave();
}

engine::Routine DailyLoginManager::DEBUG_ResetServerTime() {
    auto reply = std::make_shared<std::optional<EventService::DailyLoginResult>>();
    co_await EventService::SetDailyLoginTimer(0, reply);
    QueueSave();
}

void DailyLoginManager::SaveProfile() {
    const auto stored = KeyValueStorage::GrabDictionary(PROFILE_KEY);
    // Cleared first, or the entries of a calendar popped since the last save would stay behind.
    stored->BulkClear();
    stored->BulkSet("c", static_cast<int>(m_calendars.size()));
    // Keys carry the position in the stack: an ordinary calendar under a special one gives c = 2
    // with 0.y, 0.i, 1.y, 1.i and 1.g. LoadProfile reads the same keys, so the two must change
    // together.
    for (std::size_t i = 0; i < m_calendars.size(); ++i) {
        const std::string at = std::to_string(i);
        stored->BulkSet(at + ".y", m_calendars[i].CurrentCycle);
        stored->BulkSet(at + ".i", m_calendars[i].CurrentDefinitionIndex);
        if (m_calendars[i].SpecialEventGUID) {
            stored->BulkSet(at + ".g", *m_calendars[i].SpecialEventGUID);
        }
    }
    stored->BulkSet("d", m_nextRewardIndex);
    // Only the timestamp is stored; loading derives the DateTime from it.
    stored->BulkSet("ts", m_nextClaimTimeStamp);
    stored->BulkSet("lg", m_lastSpecialEventGUID);
    stored->FinishBulk();
}

void DailyLoginManager::LoadProfile() {
    m_calendars.clear();
    const auto stored = KeyValueStorage::TryGetKeyValue<DictionaryValue>(PROFILE_KEY);
    // A profile without an entry starts on the first ordinary calendar.
    if (!stored) {
        m_calendars.push_back({std::string(DAILY_LOGIN_TYPE_DEFAULT), 0, std::nullopt});
        return;
    }
    const int count = stored->Get<int>("c", 0);
    for (int i = 0; i < count; ++i) {
        const std::string at = std::to_string(i);
        Calendar calendar{stored->Get<std::string>(at + ".y", std::string(DAILY_LOGIN_TYPE_DEFAULT)),
                          stored->Get<int>(at + ".i", 0), std::nullopt};
        if (const std::string guid = stored->Get<std::string>(at + ".g", ""); !guid.empty()) {
            calendar.SpecialEventGUID = guid;
        }
        m_calendars.push_back(std::move(calendar));
    }
    // A stored count of 0 still has to give one calendar, since an empty stack counts as no active
    // event and offers nothing to claim.
    if (m_calendars.empty()) {
        m_calendars.push_back({std::string(DAILY_LOGIN_TYPE_DEFAULT), 0, std::nullopt});
    }
    m_nextRewardIndex = stored->Get<int>("d", 0);
    // Without a stored time the day is due at once.
    SetNextClaim(stored->Get<double>("ts", ZVKTime::UtcNowTimestamp()));
    m_lastSpecialEventGUID = stored->Get<std::string>("lg", "");
}

} // namespace vusk::game
