// The end of an attack: its outcome kept in the save as the fight ends, the results and experience given as the
// popups close, and the report sent to the tournament until the server has answered it, across restarts.
#include "game/pvp/PVPAttackRaidManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetup.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/level/PlayerLevel.h"
#include "game/economy/level/views/PlayerLevelUpPopup.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/profile/stats/LifetimeStats.h"
#include "game/pvp/results/PvPResults.h"
#include "game/pvp/views/AttackResultsPopup.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidingParty.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/KeyValueStorage.h"

#include <algorithm>

namespace vusk::game {

using Vorlan::DictionaryValue;
using Vorlan::KeyValueStorage;
using Vorlan::ZVKLog;

namespace {

/// The defenders of the opponent that stand in that location.
std::vector<Defender*> OpponentDefendersIn(int location) {
    std::vector<Defender*> standing;
    const auto setups = ManagerCollection::Get<DefenseSetupManager>();
    DefenseSetup* opponent = setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr;
    if (!opponent) {
        // Without a setup the list is empty, and the outcome then reports 0 casualties among 0
        // defenders.
        return standing;
    }
    for (int room = 0; room < opponent->RoomCount(); ++room) {
        if (const auto defender = opponent->GetAssignedCharacter(location, room)) {
            // The raw pointers own nothing, so the list is for use at once, while the opponent's
            // dungeon is still loaded.
            standing.push_back(defender.get());
        }
    }
    return standing;
}

} // namespace

// Writes the report and the settlement together, so that a save holds both as they stood at the
// same moment.
void PVPAttackRaidManager::SaveOutcome() const {
    DictionaryValue::Members report;
    if (const AttackReport* unanswered = UnansweredReport()) {
        report = {{"EventID", unanswered->eventId},
                  {"OpponentID", unanswered->opponentId},
                  {"Score", unanswered->score},
                  {"Power", unanswered->power},
                  {"DefenderPower", unanswered->defenderPower},
                  {"AttackersKilled", unanswered->attackersKilled},
                  {"DefendersKilled", unanswered->defendersKilled},
                  {"AttackersTotal", unanswered->attackersTotal},
                  {"DefendersTotal", unanswered->defendersTotal},
                  {"Location", unanswered->location},
                  {"MonsterID", unanswered->monsterId},
                  {"NufBattle", unanswered->nufBattle}};
    }
    // With no report left to send, this writes an empty dictionary over the earlier one.
    // LoadOutcome tells the two apart by the OpponentID key, so a real report must always write
    // that key.
    KeyValueStorage::SetDictionary(UNANSWERED_REPORT_KEY, std::move(report));
    // The settlement is stored as its number, which makes the numbering of the Settlement values
    // part of the save format.
    KeyValueStorage::SetDictionary(UNSETTLED_BATTLE_KEY, DictionaryValue::Members{
                                                             {"Settlement", static_cast<int>(m_settlement)},
                                                             {"Won", m_settlementWon},
                                                         });
}

void PVPAttackRaidManager::LoadOutcome() {
    // The default for a profile with no battle record, for which PostLoadProfile then has nothing
    // to give.
    m_settlement = Settlement::Settled;
    if (const auto battle = KeyValueStorage::TryGetKeyValue<DictionaryValue>(UNSETTLED_BATTLE_KEY)) {
        const auto settlement = static_cast<Settlement>(battle->Get<int>("Settlement", 0));
        // A number outside the enumeration reads as Settled, so a value that cannot be understood
        // grants nothing.
        m_settlement = IsDefined(settlement) ? settlement : Settlement::Settled;
        m_settlementWon = battle->Get<bool>("Won", false);
    }
    m_unansweredReport.reset();
    const auto report = KeyValueStorage::TryGetKeyValue<DictionaryValue>(UNANSWERED_REPORT_KEY);
    // Tests for the key and not for its value: KeepOutcome writes an OpponentID of 0 when no
    // opponent is selected, and that is still a report.
    if (report && report->ContainsKey("OpponentID")) {
        m_unansweredReport = AttackReport{.eventId = report->Get<std::int64_t>("EventID", 0),
                                          .opponentId = report->Get<std::int64_t>("OpponentID", 0),
                                          .score = report->Get<int>("Score", 0),
                                          .power = report->Get<int>("Power", 0),
                                          .defenderPower = report->Get<int>("DefenderPower", 0),
                                          .attackersKilled = report->Get<int>("AttackersKilled", 0),
                                          .defendersKilled = report->Get<int>("DefendersKilled", 0),
                                          .attackersTotal = report->Get<int>("AttackersTotal", 0),
                                          .defendersTotal = report->Get<int>("DefendersTotal", 0),
                                          .location = report->Get<int>("Location", 0),
                                          .monsterId = report->Get<std::string>("MonsterID", ""),
                                          .nufBattle = report->Get<bool>("NufBattle", false)};
    }
}

// Picks up the settlement where the save left it. BattleToCount still needs both the battle and
// the experience, ExperienceToGrant only the experience. The unanswered report is not sent here; a
// refresh or the next attack does that.
void PVPAttackRaidManager::PostLoadProfile() {
    // The end of the last attack was left before its results had closed: its battle and experience come now, as
    // they would have then.
    if (m_settlement == Settlement::Settled) {
        return;
    }
    const auto energy = ManagerCollection::Get<EnergyManager>();
    // In ExperienceToGrant the battle was already counted before that state was set, so counting
    // it here would do so twice.
    if (m_settlement == Settlement::BattleToCount && energy) {
        energy->FinishPVP(true);
    }
    // The amounts are 0 without the level restriction data, so that data has to be loaded before
    // this runs.
    UpdatePlayerExp(m_settlementWon, m_playerLevelRestrictions ? m_playerLevelRestrictions->ExpGainWin() : 0,
                    m_playerLevelRestrictions ? m_playerLevelRestrictions->ExpGainLose() : 0);
    // Set even if UpdatePlayerExp gave nothing, or each later start would try again.
    m_settlement = Settlement::Settled;
    QueueSave();
}

// Reads the raid, the raid setup and the opponent's defenders, so it must run before
// RestoreLocalDungeon. EndOfAttack calls it twice, as the fight ends and after the pause, and the
// second call replaces the report of the first.
PvPAttackResult PVPAttackRaidManager::KeepOutcome(const Raid& raid) {
    PvPAttackResult result;
    if (m_selectedOpponent) {
        result.SetValuesFromDefender(*m_selectedOpponent);
    }
    result.Location = m_raidSetup ? m_raidSetup->EnvironmentIndex : 0;
    // A raid that never reached a room can hold a negative index: -1 becomes a score of 0.
    result.AttackScore = std::max(raid.RoomIndexReached(), 0);
    result.DefenderPowerLevel = m_raidSetup ? m_raidSetup->OpponentPowerLevel : 0;
    result.AttackerPowerLevel = m_raidSetup ? m_raidSetup->AttackerPowerLevel : 0;
    for (const Defender* defender : OpponentDefendersIn(result.Location)) {
        ++result.TotalDefenders;
        // The bar is 1 and not 0, so a defender left with 0.5 health would count as fallen.
        if (defender->Health() < 1) {
            ++result.DefenderCasualties;
        }
    }
    if (const auto& party = raid.Party()) {
        // The total is the sum of both lists: 3 dead and 2 alive give 3 casualties out of 5
        // attackers.
        result.AttackerCasualties = static_cast<int>(party->DeadRaiders().size());
        result.TotalAttackers = result.AttackerCasualties + static_cast<int>(party->AliveRaiders().size());
    }
    if (const auto characters = ManagerCollection::Get<CharacterManager>()) {
        result.AttackerMonsterID = characters->GetAvatarMonsterID(result.Location);
    }
    // Saved before anything is shown: a game closed on the results still sends the report when it is back.
    const LeaderboardEventManager* tournaments = Tournaments();
    // Holds plain values, so it outlasts the opponent and the setup that EndOfAttack lets go. It
    // overwrites no older report, since GoRaiding has sent or dropped that one before the fight
    // starts.
    m_unansweredReport = AttackReport{.eventId = m_eventId,
                                      .opponentId = m_selectedOpponent ? m_selectedOpponent->id : 0,
                                      .score = result.AttackScore,
                                      .power = result.AttackerPowerLevel,
                                      .defenderPower = result.DefenderPowerLevel,
                                      .attackersKilled = result.AttackerCasualties,
                                      .defendersKilled = result.DefenderCasualties,
                                      .attackersTotal = result.TotalAttackers,
                                      .defendersTotal = result.TotalDefenders,
                                      .location = result.Location,
                                      .monsterId = result.AttackerMonsterID,
                                      .nufBattle = tournaments && tournaments->isNufBattle};
    // Puts the settlement back to its first step. A call after ShowResultsAndReport has moved it
    // on would make a restart count the battle again.
    m_settlement = Settlement::BattleToCount;
    m_settlementWon = result.IsWon();
    QueueSave();
    return result;
}

// Settles the attack in steps, each saved before the next wait: the battle is counted once the
// results close, then the experience is granted, and the report is sent last. The result is taken
// by value because a coroutine's reference parameter could dangle across its waits.
engine::Routine PVPAttackRaidManager::ShowResultsAndReport(PvPAttackResult result) {
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    const auto input = ManagerCollection::Get<InputManager>();
    if (input) {
        // Input stays blocked through the pause and the loading. The matching EnableSystem uses
        // the same flag, and there is no early return between the two.
        input->DisableSystem(InputBlockFlags::RaidResults);
    }
    co_await engine::Seconds(1);

    ChangeState(State::DisplayingRaidResults);
    PVPResultSide local;
    PVPResultSide remote;
    result.GetPlayerResults(local, remote);
    const bool won = result.IsWon();
    if (const auto stats = ManagerCollection::Get<LifetimeStats>()) {
        // Counted before the popup opens, in a part of the routine that runs once for an attack.
        // PostLoadProfile does not repeat it after a restart.
        stats->OnPVPRaidComplete(won);
    }
    engine::Ref<Popup> results;
    if (scenes) {
        // If no popup arrives in the reference, the cast below gives null and the settlement goes
        // on without waiting for a close.
        co_await scenes->LoadPopupAysnc(PopupType::PvPAttackResults, results);
    }
    if (input) {
        input->EnableSystem(InputBlockFlags::RaidResults);
    }
    // Not necessarily on top: a view that came by itself in the same frame, as the welcome back does for a player who
    // returns just then, may lie over them. The attack's end still waits for the results that it filled.
    if (auto* popup = dynamic_cast<AttackResultsPopup*>(results.Get())) {
        popup->Populate(local, remote, false, false);
        // A game closed while this waits still has BattleToCount in its save, and PostLoadProfile
        // finishes the work at the next start.
        co_await popup->WaitForClose();
    }

    const auto energy = ManagerCollection::Get<EnergyManager>();
    if (energy) {
        energy->FinishPVP(true);
    }
    // Each step is saved with what it gave, in the same frame, so that a restart gives neither twice.
    m_settlement = Settlement::ExperienceToGrant;
    QueueSave();
    const int expWin = m_playerLevelRestrictions ? m_playerLevelRestrictions->ExpGainWin() : 0;
    const int expLose = m_playerLevelRestrictions ? m_playerLevelRestrictions->ExpGainLose() : 0;
    // Decides whether the popup is shown at all; UpdatePlayerExp makes the same check again for
    // its other caller, PostLoadProfile.
    if (energy && energy->CanGainExp()) {
        engine::Ref<Popup> gained;
        if (scenes) {
            co_await scenes->LoadPopupAysnc(PopupType::ExpGained, gained);
        }
        // Granted after the popup has loaded, with no wait before Settled is set. A game closed
        // during the load gets the experience at the next start, and one closed with the popup
        // open does not get it again.
        UpdatePlayerExp(won, expWin, expLose);
        m_settlement = Settlement::Settled;
        QueueSave();
        if (auto* popup = dynamic_cast<ExpGainedPopup*>(gained.Get())) {
            popup->Populate();
            co_await popup->WaitForClose();
        }
    } else {
        ZVKLog::Debug("No experience for this attack: the most for the day is reached");
        // Still has to be settled, or a later start would grant the experience once the limit
        // allows it again.
        m_settlement = Settlement::Settled;
        QueueSave();
    }

    // The only caller that passes true; the sends from a refresh and from a new attack pass false.
    co_await SendUnansweredReport(true);
}

// Lets one send run at a time. When it returns the report may still be there, since only an answer
// clears it, so GoRaiding checks m_unansweredReport again afterwards.
engine::Routine PVPAttackRaidManager::SendUnansweredReport(bool askOnFailure) {
    if (m_sendingReport) {
        // A second caller waits for the running send but starts none of its own. GoRaiding relies
        // on this to have no report under way when it asks for an opponent.
        co_await engine::Until([this] { return !m_sendingReport; });
        co_return;
    }
    LeaderboardEventManager* tournaments = Tournaments();
    if (!m_unansweredReport || !tournaments) {
        co_return;
    }
    // Cleared however the routine ends, a stop at a wait included.
    struct Sending {
        bool& flag;
        ~Sending() { flag = false; }
    };
    // Set before the first wait, so that a call arriving during the send sees it.
    m_sendingReport = true;
    const Sending sending{m_sendingReport};
    // A copy, because the member can be replaced or cleared while the send is waiting.
    const AttackReport report = *m_unansweredReport;
    // If the callback is never called, the report stays in memory and in the save, and is sent
    // again later.
    co_await tournaments->SendAttackReport(report, askOnFailure, [this, report](bool counted) {
        if (!counted) {
            ZVKLog::Warning("The server refused an attack's report, which is given up");
        }
        // Clears only the report that was answered: if a reply to one attack comes in after
        // another attack has stored its report, the two differ and the newer one stays.
        if (m_unansweredReport == report) {
            m_unansweredReport.reset();
            QueueSave();
        }
    });
}

void PVPAttackRaidManager::RefreshStepCompleted(OnlineServiceRefresher::RefreshStep step) {
    // Once the board is in, so that the reply lands on the tournament on show. During an attack its own end sends
    // the report, and a new attack sends an old one before it asks for an opponent.
    if (step != OnlineServiceRefresher::RefreshStep::Leaderboard || !m_unansweredReport || m_sendingReport ||
        m_state != State::Nothing) {
        return;
    }
    // Started as a routine of its own, because this event handler is a plain function and cannot
    // wait for the send.
    StartRoutine(SendUnansweredReport(false));
}

// Checks the limit, adds the experience and then notes the gain. Both callers mark the attack as
// settled afterwards, whether or not anything was given.
void PVPAttackRaidManager::UpdatePlayerExp(bool attackWon, int expWin, int expLose) const {
    const auto energy = ManagerCollection::Get<EnergyManager>();
    if (!energy || !energy->CanGainExp()) {
        ZVKLog::Debug("No experience for this attack: the most for the day is reached");
        return;
    }
    if (const auto levels = ManagerCollection::Get<PlayerLevel>()) {
        // With 50 for a win and 10 for a loss, a lost attack adds 10; a loss is not the same as no
        // experience.
        levels->AddXP(attackWon ? expWin : expLose);
    }
    // Also reached when the amount is 0, so the gain is noted for each attack that passed the
    // check above.
    energy->GainExp(true);
}

} // namespace vusk::game
