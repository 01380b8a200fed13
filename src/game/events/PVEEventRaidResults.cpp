// The end of an assault of an event run: the points its rooms and the boss are worth, the results and the player's
// decision to go on or to stop, the chests of the run's end, and the scores that go to the event's leaderboard.

#include "game/events/PVEEventRaidManager.h"

#include "engine/Time.h"
#include "game/analytics/Tracking.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/Defender.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/collectables/spellcards/SpellCardManager.h"
#include "game/economy/energy/EnergyManager.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/SpecialLeaderboardEventManager.h"
#include "game/events/views/EventPopups.h"
#include "game/events/views/EventResultsPopup.h"
#include "game/profile/Profile.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/pvp/PowerLevel.h"
#include "game/raids/RaidManager.h"
#include "game/raids/RaidingParty.h"
#include "game/rewards/chests/ChestManager.h"
#include "game/rewards/chests/ChestRewardManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "vorlan/core/ZVKLog.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vusk::game {

using Vorlan::ZVKLog;

namespace {

Wallet* PointsWallet() {
    const auto profile = Profile::Instance();
    return profile ? &profile->GetWallet(Currency::PVEPointsCurrency) : nullptr;
}

} // namespace

void PVEEventRaidManager::OnRoomIndexReachedChanged(int index) {
    const int rooms = RoomsPerLocation();
    ZVKLog::Debug("OnRoomIndexReachedChanged to {0}, max gens per group is {1}", index, rooms);
    const int cleared = index - 1;
    if (!m_currentRun) {
        return;
    }
    const bool before = m_currentRun->highestClearedRoom >= cleared;
    ZVKLog::Debug("Thug points: reached this room before? {0}, {1} >= {2}", before, m_currentRun->highestClearedRoom,
                  cleared);
    if (before) {
        return;
    }
    if (index >= rooms - 1) {
        OnTopRoomReached();
    }
    const EventRaidValues::EventDifficulty* row = CurrentDifficultyValues();
    if (row && cleared >= 0 && cleared < static_cast<int>(row->m_scorePerFloor.size())) {
        AddAssaultPoints(row->m_scorePerFloor[cleared]);
        ZVKLog::Debug("Thug points: added {0} points for defeating room {1}, total for assault is now {2}",
                      row->m_scorePerFloor[cleared], cleared, m_currentRun->points);
    }
}

void PVEEventRaidManager::OnTopRoomReached() {
    ZVKLog::Debug("EVENT: Top Room reached! Triggering delegate");
    TopRoomReached.Raise();
}

bool PVEEventRaidManager::AddAssaultPoints(int delta) {
    if (!m_currentRun) {
        return false;
    }
    m_currentRun->points += delta;
    PVEPointsChanged.Raise(delta);
    return true;
}

int PVEEventRaidManager::PointsForDamage(double amount, int reviveCount, bool staggered) const {
    const EventRaidValues::EventDifficulty* row = CurrentDifficultyValues();
    if (!row || row->scoreDenominator == 0) {
        return 0;
    }
    const double multiplier = staggered ? row->scoreStagger : 1;
    const double worth =
        row->scoreScale * std::pow(row->scoreResetScale, reviveCount - 1) * amount / row->scoreDenominator;
    return static_cast<int>(std::trunc(multiplier * std::ceil(worth)));
}

bool PVEEventRaidManager::SaveAssaultPoints() {
    if (!m_currentRun || m_currentRun->assaults.empty()) {
        return false;
    }
    if (Wallet* points = PointsWallet()) {
        points->Add(m_currentRun->assaults.back(), EconomyTracking::Context::PVEPointsCurrency);
    }
    return true;
}

void PVEEventRaidManager::ResetTotalPoints(bool checkEventIdChange) {
    // A run whose last decision a kill left open has a score that never went; once its event's results are shown it
    // goes to the next event, as one that the end overtook does.
    if (checkEventIdChange && m_currentRun) {
        PVEEventRun& run = *m_currentRun;
        bool unsent = false;
        for (int i = run.submittedAssaults; i < static_cast<int>(run.assaults.size()); ++i) {
            unsent = unsent || std::ranges::find(run.forfeitedAssaults, i) == run.forfeitedAssaults.end();
        }
        if (unsent) {
            HoldScoresForNextEvent();
            HoldUnsentScores(run);
        }
    }
    m_currentRun.reset();
    m_claimedLadders.clear();
    const int value = checkEventIdChange && m_eventExpiredDuringAssault ? m_lastAssaultScore : 0;
    if (Wallet* points = PointsWallet()) {
        points->SetValue(value);
    }
    ZVKLog::Info("PVE: Total points reset, {0}", value);
    SaveNow();
}

void PVEEventRaidManager::CheckDefeatedBeforeTopRoomReached(int highestClearedRoom) {
    if (ManagerCollection::Get<CurrencyGeneratorManager>() && highestClearedRoom < RoomsPerLocation() - 1) {
        OnDefeatedBeforeTopRoomReached();
    }
}

void PVEEventRaidManager::HoldUnsentScores(PVEEventRun& run) {
    for (int i = run.submittedAssaults; i < static_cast<int>(run.assaults.size()); ++i) {
        if (std::ranges::find(run.forfeitedAssaults, i) == run.forfeitedAssaults.end()) {
            m_lastAssaultScore += run.assaults[i];
            m_heldScores.push_back(PVEHeldScore{run.assaults[i], run.AssaultScoreId(i)});
        }
    }
    ZVKLog::Info("PVE: held for the next event {0}", m_lastAssaultScore);
    run.submittedAssaults = static_cast<int>(run.assaults.size());
    SaveNow();
}

void PVEEventRaidManager::OnEventExpiredDuringAssault() {
    HoldScoresForNextEvent();
}

void PVEEventRaidManager::HoldScoresForNextEvent() {
    if (!m_eventExpiredDuringAssault) {
        // The score of the last assault that went is no part of what the next event is owed.
        m_lastAssaultScore = 0;
        m_heldScores.clear();
        m_eventExpiredDuringAssault = true;
    }
    SaveNow();
}

void PVEEventRaidManager::CheckForPendingScoreSubmits() {
    ZVKLog::Info("PVE: checking for pending scores, {0}", m_eventExpiredDuringAssault);
    if (m_eventExpiredDuringAssault) {
        StartRoutine(OnNewEventRoutine());
    }
}

void PVEEventRaidManager::OnNewEvent() {
    ZVKLog::Info("PVE: New event detected, attempting late send");
    StartRoutine(OnNewEventRoutine());
}

engine::Routine PVEEventRaidManager::OnNewEventRoutine() {
    SpecialLeaderboardEventManager* special = Special();
    if (!special) {
        co_return;
    }
    if (special->HasUndisplayedEventResults()) {
        ZVKLog::Info("PVE: OnNewEvent: event result is still pending, aborting");
        co_return;
    }
    if (!special->HasEvent()) {
        ZVKLog::Info("PVE: Somehow no event on new event {0}", special->CurrentEventID());
        co_return;
    }
    // Once its results have been shown, the ended event stays the current one until the next has loaded. What is
    // held belongs to the next, and the ended one would refuse it.
    const bool ended = special->RemainingSecondsInCurrentEvent() <= 0 ||
                       std::ranges::any_of(special->PendingEventResults(), [special](const auto& result) {
                           return result->Event && result->Event->ID == special->CurrentEventID();
                       });
    if (ended) {
        ZVKLog::Info("PVE: OnNewEvent: event {0} has ended, waiting for the next", special->CurrentEventID());
        co_return;
    }
    if (m_sendingPendingScore) {
        ZVKLog::Info("PVE: Currently sending pending score, aborting this one");
        co_return;
    }
    if (m_state != State::Nothing) {
        ZVKLog::Info("PVE: Late send failed, not in null state");
        co_return;
    }
    if (!m_eventExpiredDuringAssault) {
        ZVKLog::Info("PVE: Late send failed, no expired event");
        co_return;
    }
    m_lastAssaultScore = std::max(0, m_lastAssaultScore);
    ZVKLog::Info("PVE: sending and adding {0}", m_lastAssaultScore);
    m_sendingPendingScore = true;
    if (m_heldScores.empty()) {
        // A hold with nothing in it goes as what it holds, with no name.
        m_heldScores.push_back(PVEHeldScore{m_lastAssaultScore, std::string()});
    }
    // Each under its assault's name: one that counted once already, its answer lost, is answered as it was then and
    // adds nothing, while the others count.
    while (!m_heldScores.empty()) {
        const PVEHeldScore held = m_heldScores.front();
        auto sent = std::make_shared<bool>(false);
        co_await special->SubmitPVERunResultRoutine(special->CurrentEventID(), std::max(0, held.score), sent, held.id);
        // What did not reach the server is kept for the next refresh of the hub or the next event's load.
        if (!*sent) {
            break;
        }
        m_heldScores.erase(m_heldScores.begin());
        m_lastAssaultScore = std::max(0, m_lastAssaultScore - held.score);
        SaveNow();
    }
    if (m_heldScores.empty()) {
        m_eventExpiredDuringAssault = false;
    }
    m_sendingPendingScore = false;
    SaveNow();
}

engine::Routine PVEEventRaidManager::EndResultsRoutine(Raid* raid) {
    if (raid && raid != m_raid) {
        co_return;
    }
    if (m_endRunning) {
        co_return;
    }
    m_endRunning = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{m_endRunning};
    if (m_currentRun) {
        if (const auto cards = ManagerCollection::Get<SpellCardManager>()) {
            cards->ResetSpellEffects();
        }
        const int topRoom = RoomsPerLocation() - 1;
        if (m_forfeit) {
            ZVKLog::Info("PVE: Highly reducing wait time since it's a forfeit!");
            co_await engine::Seconds(0.01F);
        } else if (AssaultsRemaining() <= 1 && m_currentRun->highestClearedRoom >= topRoom) {
            ZVKLog::Info("PVE: Extending wait time to let retreat play!");
            co_await engine::Seconds(3.2F);
        } else {
            // A decision taken up again after a restart waits as long as one that follows its raid.
            co_await engine::Seconds(1.1F);
        }
    }
    if (m_currentRun) {
        PVEEventRun& run = *m_currentRun;
        const bool wasPlaying = run.isWaitingForResults || raid != nullptr;
        run.isWaitingForResults = false;
        PVEAssaultResult result;
        result.eventId = run.eventId;
        const bool played = !run.isPendingDecision && wasPlaying;
        if (played) {
            const int before = std::accumulate(run.assaults.begin(), run.assaults.end(), 0);
            run.assaults.push_back(run.points - before);
        }
        result.HighestClearedRoom = run.highestClearedRoom;
        result.AssaultScores = run.assaults;
        result.TotalAssaultPoints = run.points;
        if (!m_forfeit && !run.isPendingDecision && raid) {
            result.AttackerPowerLevel = m_raidSetup ? m_raidSetup->AttackerPowerLevel : 0;
            run.defenderHp.clear();
            const auto setups = ManagerCollection::Get<DefenseSetupManager>();
            if (DefenseSetup* opponent =
                    setups ? setups->GetDefenseSetup(DefenseSetupType::OpponentPvPDefense) : nullptr) {
                for (const auto& defender : opponent->Defenders()) {
                    run.defenderHp.emplace_back(defender->Definition().ID(), defender->Health());
                    if (defender->Health() < 1 && defender->RoomIndex() > run.highestClearedRoom) {
                        ZVKLog::Warning("DEBUG Defender died at {0}, highest was {1}", defender->RoomIndex(),
                                        run.highestClearedRoom);
                        result.HighestClearedRoom = std::max(result.HighestClearedRoom, defender->RoomIndex());
                        ++result.newlyDeadDefendersCount;
                    }
                }
            }
            if (raid->Party()) {
                for (const auto& raider : raid->Party()->DeadRaiders()) {
                    const std::string id = raider->Definition().ID();
                    if (raider->Health() < 1 && std::ranges::find(run.deadAttackers, id) == run.deadAttackers.end()) {
                        run.deadAttackers.push_back(id);
                    }
                }
            }
        }
        if (m_forfeit && played) {
            // A forfeited assault scores nothing on the board. With nothing else owed it counts as sent; behind a
            // score that is still owed, it is passed over when that one goes.
            const int forfeited = static_cast<int>(run.assaults.size()) - 1;
            if (run.submittedAssaults == forfeited) {
                run.submittedAssaults = forfeited + 1;
            } else {
                run.forfeitedAssaults.push_back(forfeited);
            }
        }
        SaveNow();

        co_await SendResultsAndDisplaySummaryRoutine(result);

        // The picker of the next party shows no bars; every other way back shows the own dungeon's, which have to
        // be forced, since the other dungeon still stands until the clean-up below.
        bool showOwnBars = true;
        if (m_currentRun && !m_currentRun->isPendingDecision) {
            if (AssaultsRemaining() > 0) {
                co_await ShowEventHubRoutine(true);
                showOwnBars = false;
            } else {
                // The run is over. Its chests are owed from here on, and stored as owed before they open, so that
                // a kill during the opening neither loses them nor pays them twice.
                std::vector<std::shared_ptr<Chest>> chests;
                if (const auto made = ManagerCollection::Get<ChestManager>()) {
                    for (const std::string& id : m_currentRun->totalChestIDs) {
                        if (auto chest = made->MakeChest(id, false)) {
                            chests.push_back(std::move(chest));
                        }
                    }
                }
                Tracking::RozoruradiRunEnd(*m_currentRun);
                m_currentRun.reset();
                SaveNow();
                if (!chests.empty()) {
                    if (const auto flow = ManagerCollection::Get<ChestRewardManager>()) {
                        co_await flow->ObtainMultipleChestRoutine(
                            std::move(chests), EconomyTracking::Context::RozoruRadiAssault_Reward, nullptr, true);
                    }
                }
                ChangeState(State::Nothing);
                co_await ShowEventHubRoutine(false);
            }
        }
        if (const auto bars = UserInterfaceManager::Instance(); bars && showOwnBars) {
            bars->ForceSetUIState(ToFlags(UIState::ShowTopCurrencyAndBottomBar));
        }
    }

    SaveNow();
    if (raid || m_raidSetup) {
        RestoreLocalDungeon();
    }
    if (raid) {
        raid->OnRoomIndexReachedChanged.RemoveAll(this);
        if (const auto raids = ManagerCollection::Get<RaidManager>()) {
            raids->CleanUpPvPRaid(*raid);
        }
    }
    if (SpecialLeaderboardEventManager* special = Special()) {
        special->CurrentEventExpired.Remove(this, &PVEEventRaidManager::OnEventExpiredDuringAssault);
    }
    m_raid = nullptr;
    m_raidSetup.reset();
    m_eventId = 0;
    m_selectedMonsters.clear();
    m_selectedOpponent.reset();
    m_forfeit = false;
    ChangeState(State::Nothing);
    RefreshUI.Raise();
}

engine::Routine PVEEventRaidManager::ShowEventHubRoutine(bool openPicker) {
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    // The hub cannot open while another view loads; it is asked again until it is up, for a while.
    const double deadline = engine::Time::UnscaledNow() + HUB_WAIT_SECONDS;
    PVPHubPopupNew* hub = nullptr;
    while (engine::Time::UnscaledNow() < deadline) {
        if (screens->CurrentPopupOrSectionType() == PopupType::EventHub) {
            hub = screens->GetCurrentPopup<PVPHubPopupNew>();
            if (hub) {
                break;
            }
        } else {
            screens->ShowPopup(PopupType::EventHub);
        }
        co_await engine::NextFrame();
    }
    if (!hub) {
        ZVKLog::Warning("PVE: the event hub did not open");
        co_return;
    }
    if (openPicker) {
        hub->OpenPage(PVPHubPopupNew::PageType::AttackerPicker);
    }
}

engine::Routine PVEEventRaidManager::SendResultsAndDisplaySummaryRoutine(PVEAssaultResult result) {
    if (!m_currentRun) {
        co_return;
    }
    PVEEventRun& run = *m_currentRun;
    const EventRaidValues::EventDifficulty* row = CurrentDifficultyValues();
    const int topRoom = RoomsPerLocation() - 1;
    const bool pending = run.isPendingDecision;
    if (row && !pending) {
        for (int j = run.highestClearedRoom + 1;
             j <= result.HighestClearedRoom && j != topRoom && j < static_cast<int>(row->m_assaultChests.size()); ++j) {
            if (row->m_assaultChests[j].empty()) {
                break;
            }
            run.totalChestIDs.push_back(row->m_assaultChests[j]);
        }
    }
    CheckDefeatedBeforeTopRoomReached(result.HighestClearedRoom + 1);
    if (m_forfeit) {
        ZVKLog::Info("Points: Discarding {0} points on last run because it's a forfeit!", run.points);
        run.isPendingDecision = false;
        SaveNow();
        // When this was the run's last assault, the run is put away with it: a score that an earlier assault still
        // owes the board goes now, or never. The forfeited one is passed over, and is no score to send late either.
        if (AssaultsRemaining() <= 0 && run.submittedAssaults < static_cast<int>(run.assaults.size())) {
            const int lastSent = m_lastAssaultScore;
            co_await SubmitAssaultsRoutine();
            // What is held for the next event is kept as it was left.
            if (!m_eventExpiredDuringAssault) {
                m_lastAssaultScore = lastSent;
            }
        }
        co_return;
    }
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    const auto input = ManagerCollection::Get<InputManager>();
    if (!pending) {
        SaveAssaultPoints();
        RefreshLadderRewardBadge();
        run.highestClearedRoom = result.HighestClearedRoom;
        if (input) {
            input->DisableSystem(InputBlockFlags::RaidResults);
        }
        co_await engine::Seconds(1);
    }
    ChangeState(State::DisplayingRaidResults);
    if (screens) {
        co_await screens->LoadPopupAysnc(PopupType::EventResults);
    }
    if (input) {
        input->EnableSystem(InputBlockFlags::RaidResults);
    }
    if (!m_currentRun) {
        co_return;
    }
    auto decision = std::make_shared<EventResultsPopup::Decision>(EventResultsPopup::Decision::None);
    m_currentRun->isPendingDecision = true;
    SaveNow();
    // Not necessarily on top: a view that came by itself in the same frame may lie over the results, and they must
    // answer their buttons once it has gone.
    const engine::Ref<EventResultsPopup> popup = screens ? screens->GetStackedPopup<EventResultsPopup>() : nullptr;
    if (popup) {
        popup->Populate(result, true, AssaultsRemaining() < 1);
        popup->Reply = [decision](EventResultsPopup::Decision answer) { *decision = answer; };
        while (true) {
            // The results may also go unanswered, as every popup does when a section opens over them. The decision
            // then waits for the run's button, as it does while the player buys keys.
            co_await engine::Until(
                [decision, popup] { return *decision != EventResultsPopup::Decision::None || !popup; });
            if (!m_currentRun || *decision == EventResultsPopup::Decision::None) {
                break;
            }
            if (*decision == EventResultsPopup::Decision::EndRun) {
                m_currentRun->isPendingDecision = false;
                if (const auto energy = ManagerCollection::Get<EnergyManager>()) {
                    energy->FinishPVP(true);
                }
                break;
            }
            auto repeat = std::make_shared<std::optional<bool>>();
            co_await PurchaseAssaultRoutine([repeat](bool value) { *repeat = value; });
            if (*repeat && **repeat) {
                *decision = EventResultsPopup::Decision::None;
                continue;
            }
            if (const auto energy = ManagerCollection::Get<EnergyManager>()) {
                energy->FinishPVP(true);
            }
            break;
        }
        // Wherever they lie by now: results left behind would come back to the top with nothing to answer them.
        if (auto* open = screens ? screens->GetStackedPopup<EventResultsPopup>() : nullptr) {
            open->Reply = nullptr;
            open->CloseNow();
        }
    }
    SaveNow();
    co_await SubmitAssaultsRoutine();
}

engine::Routine PVEEventRaidManager::SubmitAssaultsRoutine() {
    if (!m_currentRun || m_currentRun->assaults.empty()) {
        co_return;
    }
    PVEEventRun& run = *m_currentRun;
    SpecialLeaderboardEventManager* special = Special();
    // The event that the run was bought for still runs: it stays the current event until its results are shown,
    // well after its end, and the server takes no score for it once it has ended. While it runs, its assaults go to
    // its board, even beside a score held from an earlier event: that one goes by itself, under its own name.
    const bool ownEventRuns = special && special->CurrentEventID() == run.eventId &&
                              (!special->HasEvent() || special->RemainingSecondsInCurrentEvent() > 0);
    if (!ownEventRuns) {
        // The scores go to the next event once it has loaded, beside any held already, each under its own name: one
        // whose answer was lost may have counted, and a sum under another name would count it again.
        ZVKLog::Info("PVE: Event expired during assault, not sending");
        HoldScoresForNextEvent();
        HoldUnsentScores(run);
        co_return;
    }
    if (!m_eventExpiredDuringAssault) {
        m_lastAssaultScore = run.assaults.back();
        ZVKLog::Info("PVE: last submitted {0}", m_lastAssaultScore);
    }
    // Each assault goes to the board once, for the event it was played in, however often its decision is resumed.
    while (m_currentRun && m_currentRun->submittedAssaults < static_cast<int>(m_currentRun->assaults.size())) {
        if (std::ranges::find(m_currentRun->forfeitedAssaults, m_currentRun->submittedAssaults) !=
            m_currentRun->forfeitedAssaults.end()) {
            ++m_currentRun->submittedAssaults;
            SaveNow();
            continue;
        }
        const int score = m_currentRun->assaults[m_currentRun->submittedAssaults];
        auto sent = std::make_shared<bool>(false);
        // Under the assault's name, so that a score that counted but whose answer was lost counts once when it goes
        // again.
        co_await special->SubmitPVERunResultRoutine(m_currentRun->eventId, score, sent,
                                                    m_currentRun->AssaultScoreId(m_currentRun->submittedAssaults));
        if (!*sent || !m_currentRun) {
            break;
        }
        ++m_currentRun->submittedAssaults;
        SaveNow();
        ZVKLog::Info("PVE: Sent score normally {0}", score);
    }
}

engine::Routine PVEEventRaidManager::PurchaseAssaultRoutine(std::function<void(bool)> setRepeat) {
    if (!m_currentRun || !m_currentRun->isPendingDecision) {
        co_return;
    }
    if (AssaultsRemaining() > 0 || BuyAssault()) {
        setRepeat(false);
        m_currentRun->isPendingDecision = false;
        SaveNow();
        co_await engine::NextFrame();
        co_return;
    }
    const auto screens = ManagerCollection::Get<SceneTransitionManager>();
    if (!screens) {
        co_return;
    }
    engine::Ref<Popup> loaded;
    co_await screens->LoadPopupAysnc(PopupType::EventNotEnoughLotus, loaded);
    // Wherever it lies, as the results: unanswered, its buttons would do nothing once the view over it has gone. It
    // may go unanswered itself, as every popup does when a section opens over it, which declines.
    if (const engine::Ref<EventNotEnoughLotusPopup> popup = dynamic_cast<EventNotEnoughLotusPopup*>(loaded.Get())) {
        auto reply = std::make_shared<EventNotEnoughLotusPopup::Decision>(EventNotEnoughLotusPopup::Decision::None);
        popup->Reply = [reply](EventNotEnoughLotusPopup::Decision answer) { *reply = answer; };
        co_await engine::Until([reply, popup] { return *reply != EventNotEnoughLotusPopup::Decision::None || !popup; });
        if (popup) {
            co_await popup->WaitForClose();
        }
        if (*reply == EventNotEnoughLotusPopup::Decision::Buy) {
            setRepeat(false);
        } else {
            setRepeat(true);
        }
    }
    co_await engine::NextFrame();
}

} // namespace vusk::game
