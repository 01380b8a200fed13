#include "game/events/SpecialLeaderboardEventManager.h"

#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/pvp/factions/FactionsManager.h"
#include "game/rewards/chests/ChestManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/KeyValueStorage.h"

namespace vusk::game {

using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

Faction PlayerFaction() {
    const auto factions = ManagerCollection::Get<FactionsManager>();
    return factions ? factions->GetFaction() : Faction::Null;
}

} // namespace

std::string StripRewardSuffix(std::string chestID) {
    constexpr std::string_view suffix = "_reward";
    for (auto at = chestID.find(suffix); at != std::string::npos; at = chestID.find(suffix)) {
        chestID.erase(at, suffix.size());
    }
    return chestID;
}

int SpecialLeaderboardEventManager::CurrentSpecialEventID() {
    const auto manager = ManagerCollection::Get<SpecialLeaderboardEventManager>();
    return manager ? manager->CurrentEventID() : NO_EVENT;
}

bool SpecialLeaderboardEventManager::TakesEvent(const TopEmployeeEvent& event) const {
    if (event.EventType.empty()) {
        ZVKLog::Debug("Not special event -- skipping");
        return false;
    }
    ZVKLog::Debug("Add spc event {0}:{1}:{2}", event.ID, event.Partitions.size(), event.LeaderboardName);
    return true;
}

void SpecialLeaderboardEventManager::AdjustOwnRow() {
    // The player is ranked among the faction's members, whatever partition the row came in.
    m_userScore->partition = static_cast<int>(PlayerFaction());
}

std::shared_ptr<Chest> SpecialLeaderboardEventManager::MakePrizeChest(const std::string& chestID) const {
    const auto chests = ManagerCollection::Get<ChestManager>();
    if (!chests || chestID.empty()) {
        return nullptr;
    }
    // The prize screens show the chest without its suffix when the full name is unknown; the claim pays that one.
    if (chests->GetChestDefinition(chestID)) {
        return chests->MakeChest(chestID, false);
    }
    const std::string stripped = StripRewardSuffix(chestID);
    return chests->GetChestDefinition(stripped) ? chests->MakeChest(stripped, false) : nullptr;
}

void SpecialLeaderboardEventManager::OnUpdate() {
    CheckForExpiredEvent();
    BadgeNewEvent(false);
}

engine::Routine SpecialLeaderboardEventManager::SubmitPVERunResultRoutine(std::int64_t eventId, int score,
                                                                          std::shared_ptr<bool> sent,
                                                                          std::string assaultId) {
    // The assault's end waits in the analytics for its score, as an attack's does: it goes once the server has
    // answered, or failed to, and would otherwise wait until the next attack took its place unsent.
    EventService* service = m_onlineServiceManager ? m_onlineServiceManager->GetEventService() : nullptr;
    if (!service) {
        ZVKLog::Warning("OnlineServiceManager: Failed to send PVE run result");
        Tracking::FirePvpRaidScoreUpdated();
        co_return;
    }
    const auto operation = service->UpdatePVEScore(eventId, score, assaultId);
    co_await AppServer::BasicAsyncOperation::RetryableWait(operation, true);
    if (!operation->IsSuccessful() || !operation->Data().UserScore) {
        ZVKLog::Warning("OnlineServiceManager: Failed to send PVE run result");
        Tracking::FirePvpRaidScoreUpdated();
        co_return;
    }
    if (sent) {
        *sent = true;
    }
    const LeaderboardEntry row = *operation->Data().UserScore;
    // A score that counted in an earlier event and goes again to the next one is answered with that event's row,
    // which is no row of the board shown now. It counted all the same, so it is sent.
    if (m_currentEvent && m_currentEventID == eventId && operation->Data().EventId == eventId &&
        m_currentEvent->GetTierForRank(static_cast<int>(PlayerFaction()), row.rank)) {
        ApplyScoreReply(eventId, row, static_cast<int>(PlayerFaction()));
    }
    Tracking::FirePvpRaidScoreUpdated();
}

void SpecialLeaderboardEventManager::BadgeNewEvent(bool enteredEventHub) {
    const auto online = m_onlineServiceManager;
    const PVEEventRaidManager* raids = online ? online->GetEventRaidManager() : nullptr;
    const bool freeEntry = raids && raids->DetermineTimeForFreeEntry() <= TimeSpan();
    const auto areas = ManagerCollection::Get<GameAreaManager>();
    if (enteredEventHub) {
        if (areas) {
            areas->BadgeArea(GameAreas::EventHub, freeEntry ? BadgeTypes::Exclaimation : BadgeTypes::None, -1);
        }
        if (m_lastSeenEventID != m_currentEventID) {
            m_lastSeenEventID = m_currentEventID;
            QueueSave();
        }
        return;
    }
    if (!areas) {
        return;
    }
    if (m_currentEventID == m_lastSeenEventID || m_currentEventID == INVALID_EVENT_ID) {
        if (freeEntry) {
            areas->BadgeArea(GameAreas::EventHub, BadgeTypes::Exclaimation, -1);
        }
    } else {
        areas->BadgeArea(GameAreas::EventHub, BadgeTypes::New, -1);
    }
}

void SpecialLeaderboardEventManager::SaveProfile() {
    LeaderboardEventManagerBase::SaveProfile();
    KeyValueStorage::SetValue("vusk:spc:lastseeneventid", m_lastSeenEventID);
}

void SpecialLeaderboardEventManager::LoadProfile() {
    LeaderboardEventManagerBase::LoadProfile();
    m_lastSeenEventID = KeyValueStorage::GetValue<int>("vusk:spc:lastseeneventid", INVALID_EVENT_ID);
}

} // namespace vusk::game
