/*
 * Sends finished PvP attacks to the game server, pays out what the reply grants, and answers
 * questions about the rank, tier and prize chest of leaderboard rows. SendAttackReport does the
 * sending: it waits for the reply, lets the caller settle the report, pays keys and stars, and
 * only then hands the new score to ApplyScoreReply of the base class. The lookups all start from
 * the row's EventID, which GetEventFromLeaderboardEntry turns into an event whose tiers are then
 * asked for the row's partition and rank.
 */
#include "game/events/LeaderboardEventManager.h"

#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/stars/StarManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/ui/Popup.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::ZVKLog;

int LeaderboardEventManager::CurrentTournamentID() {
    const auto manager = ManagerCollection::Get<LeaderboardEventManager>();
    return manager ? manager->CurrentEventID() : NO_EVENT;
}

void LeaderboardEventManager::SubmitAttackResult(std::int64_t eventId, std::int64_t opponentId, int attackScore,
                                                 int powerLevel, int defenderPower, int attackersKilled,
                                                 int defendersKilled, int attackersTotal, int defendersTotal,
                                                 int raidLocation, std::string avatarCharacterID, bool attackWon,
                                                 int expWin, int expLose) {
    StartRoutine(SubmitAttackResultRoutine(eventId, opponentId, attackScore, powerLevel, defenderPower, attackersKilled,
                                           defendersKilled, attackersTotal, defendersTotal, raidLocation,
                                           std::move(avatarCharacterID), attackWon, expWin, expLose));
}

engine::Routine LeaderboardEventManager::SubmitAttackResultRoutine(
    std::int64_t eventId, std::int64_t opponentId, int attackScore, int powerLevel, int defenderPower,
    int attackersKilled, int defendersKilled, int attackersTotal, int defendersTotal, int raidLocation,
    std::string avatarCharacterID, bool /*attackWon*/, int /*expWin*/, int /*expLose*/) {
    // Nobody is waiting to settle this report, so it goes without onAnswered and relies on the
    // retry that the player is offered.
    co_await SendAttackReport({.eventId = eventId,
                               .opponentId = opponentId,
                               .score = attackScore,
                               .power = powerLevel,
                               .defenderPower = defenderPower,
                               .attackersKilled = attackersKilled,
                               .defendersKilled = defendersKilled,
                               .attackersTotal = attackersTotal,
                               .defendersTotal = defendersTotal,
                               .location = raidLocation,
                               .monsterId = std::move(avatarCharacterID),
                               .nufBattle = isNufBattle},
                              true);
}

// The report and the callback are taken by value, so they live in the routine for as long as its
// waits last, even after the caller has returned.
engine::Routine LeaderboardEventManager::SendAttackReport(AttackReport report, bool askOnFailure,
                                                          std::function<void(bool counted)> onAnswered) {
    // Read at sending time, so a report that is sent again later carries the level of that moment;
    // without a PlayerLevel manager it is 0.
    const auto level = ManagerCollection::Get<PlayerLevel>();
    const int attackerLevel = level ? level->DetermineLevel() : 0;
    EventService* service = m_onlineServiceManager ? m_onlineServiceManager->GetEventService() : nullptr;
    if (service) {
        const auto operation = service->UpdateScore(
            report.eventId, report.opponentId, report.score, attackerLevel, report.power, report.defenderPower,
            report.attackersKilled, report.defendersKilled, report.attackersTotal, report.defendersTotal,
            report.location, report.monsterId, report.nufBattle);
        if (askOnFailure) {
            co_await AppServer::BasicAsyncOperation::RetryableWait(operation, true);
        } else {
            co_await AppServer::BasicAsyncOperation::Wait(operation);
        }
        const auto* status = operation->Status();
        // The server turns down a fight it never offered or whose tournament is over, and will go on doing so.
        const bool refused = status && *status && (*status)->Error == AppServer::Error::BadRequest;
        // A successful reply without a UserScore counts as a failure as well, and nothing is paid
        // for it. The callback hears false only for BadRequest; after other failures it hears
        // nothing.
        if (!operation->IsSuccessful() || !operation->Data().UserScore) {
            ZVKLog::Warning("OnlineServiceManager: Failed to send attack result");
            if (refused && onAnswered) {
                onAnswered(false);
            }
        } else {
            const EventService::UpdateScoreResult reply = operation->Data();
            // Settled in the same frame as the keys are paid, so that the save never holds one without the other.
            if (onAnswered) {
                onAnswered(true);
            }
            // The energy bonus popup may hold this up until the player closes it. The score is
            // applied only afterwards, when the tournament may have changed, which ApplyScoreReply
            // checks by the event ID.
            co_await UpdateEnergyAndKeys(reply.Stars);
            ApplyScoreReply(report.eventId, *reply.UserScore, reply.UserScore->partition);
        }
    } else {
        ZVKLog::Warning("OnlineServiceManager: Failed to send attack result");
    }
    // Whether the score went through or not, the attack's end waited only for this.
    Tracking::FirePvpRaidScoreUpdated();
}

// Keys and stars are paid together or not at all: 3 stars add 3 keys and 3 stars to the wallet,
// but once no more keys can be earned neither is added.
engine::Routine LeaderboardEventManager::UpdateEnergyAndKeys(int stars) {
    const auto energy = ManagerCollection::Get<EnergyManager>();
    if (energy && energy->CanEarnMoreKeys()) {
        energy->AddKeys(stars);
        if (const auto starManager = ManagerCollection::Get<StarManager>()) {
            starManager->AttackStarWallet().Add(stars, EconomyTracking::Context::PvP_Attack,
                                                std::to_string(m_currentEventID));
        }
        // Asked after AddKeys, so the attack that brings the last key opens the bonus itself. A
        // bonus already collected does not open again.
        const auto screens = ManagerCollection::Get<SceneTransitionManager>();
        if (screens && !energy->HasCollectedBonus() && energy->HasEarnedMaxKeys()) {
            engine::Ref<Popup> loaded;
            co_await screens->LoadPopupAysnc(PopupType::EnergyBonus, loaded);
            // Wherever it lies: a view that came by itself in the same frame may lie over it, and the attack's end
            // still waits until the bonus has been collected.
            if (Popup* bonus = loaded.Get()) {
                co_await bonus->WaitForClose();
            }
        }
    }
    // Reached on each path, so a caller waits at least one frame even when nothing was paid.
    co_await engine::NextFrame();
}

namespace {

/// The manager whose events hold the row's event, else the one that owns rows of the tournament's kind.
std::shared_ptr<TopEmployeeEvent> FindEvent(const LeaderboardEventManagerBase* manager, std::int64_t id) {
    // EventID is 0 until the receiver of a row sets it, so such a row matches no event and its
    // lookup ends in the fallback on the current tournament.
    if (!manager || id <= 0) {
        return nullptr;
    }
    const auto& events = manager->Events();
    const auto found = std::ranges::find_if(events, [id](const auto& event) { return event->ID == id; });
    if (found != events.end()) {
        return *found;
    }
    // A finished event whose results are on show is current without being announced any longer.
    return manager->CurrentEvent() && manager->CurrentEvent()->ID == id ? manager->CurrentEvent() : nullptr;
}

} // namespace

// Without a manager this gives 0, which reads as unranked.
int LeaderboardEventManagerUtilities::GetLocalPlayerCurrentRank() {
    const auto manager = ManagerCollection::Get<LeaderboardEventManager>();
    return manager ? manager->UserScore().rank : 0;
}

int LeaderboardEventManagerUtilities::GetLocalPlayerCurrentTierID(bool specialEvent) {
    if (specialEvent) {
        const auto manager = ManagerCollection::Get<SpecialLeaderboardEventManager>();
        return manager ? GetTierIdFromLeaderboardEntry(manager->UserScore()) : -1;
    }
    const auto manager = ManagerCollection::Get<LeaderboardEventManager>();
    return manager ? GetTierIdFromLeaderboardEntry(manager->UserScore()) : -1;
}

// Unranked rows leave before the event lookup, so they do not log its fallback warning.
int LeaderboardEventManagerUtilities::GetTierIdFromLeaderboardEntry(const LeaderboardEntry& entry) {
    if (entry.rank <= 0) {
        return -1;
    }
    const auto tier = GetTierFromLeaderboardEntry(entry);
    return tier ? tier->ID : -1;
}

std::shared_ptr<TopEmployeeTier>
LeaderboardEventManagerUtilities::GetTierFromLeaderboardEntry(const LeaderboardEntry& entry) {
    // Only a negative partition counts as unset; 0 goes on to the lookup.
    if (entry.partition < 0) {
        ZVKLog::Warning("Tried to get tier for uninitialised leaderboard entry (missing partition).");
        return nullptr;
    }
    const auto event = GetEventFromLeaderboardEntry(entry);
    return event ? event->GetTierForRank(entry.partition, entry.rank) : nullptr;
}

std::optional<std::string>
LeaderboardEventManagerUtilities::GetRewardChestIdFromLeaderboardEntry(const LeaderboardEntry& entry) {
    const auto event = GetEventFromLeaderboardEntry(entry);
    const auto tier = event ? event->GetTierForRank(entry.partition, entry.rank) : nullptr;
    // The event, the tier and its reward may each be missing, so the chest is read only once all
    // three are there.
    if (!tier || !tier->Reward) {
        return std::nullopt;
    }
    return tier->Reward->ChestReward;
}

// Tournaments are searched first, so an ID known to both managers resolves to the tournament. A
// row that neither knows is judged by the current tournament.
std::shared_ptr<TopEmployeeEvent>
LeaderboardEventManagerUtilities::GetEventFromLeaderboardEntry(const LeaderboardEntry& entry) {
    const auto tournaments = ManagerCollection::Get<LeaderboardEventManager>();
    const auto special = ManagerCollection::Get<SpecialLeaderboardEventManager>();
    if (auto event = FindEvent(tournaments.Get(), entry.EventID)) {
        return event;
    }
    if (auto event = FindEvent(special.Get(), entry.EventID)) {
        return event;
    }
    ZVKLog::Warning("Falling back on current event as no event data is present for event {0}", entry.EventID);
    // Can still be null when no tournament is current; the callers above turn that into no tier or
    // no chest.
    return tournaments ? tournaments->CurrentEvent() : nullptr;
}

} // namespace vusk::game
