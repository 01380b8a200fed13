#pragma once

#include "base/DateTime.h"
#include "base/Event.h"
#include "base/TimeSpan.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/events/BotType.h"
#include "game/events/EventRaidValues.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/PVEEventRun.h"
#include "game/profile/IProfileDelegate.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vusk::game {

class Character;
class EventService;
class PvPRaidSetup;
class Raid;
class SpecialLeaderboardEventManager;
class SpellCard;

/// Runs the special event's runs: buying one, each assault on the event's own dungeon with the points it earns, the
/// results and the decision to go on, the revives and continues, the score that goes to the leaderboard, and the
/// ladder of chests that the event's points climb.
class PVEEventRaidManager final : public engine::Component,
                                  public IInitialised,
                                  public IDataLoadable,
                                  public IProfileDelegate {
public:
    VUSK_NESTED_ENUM(State, Nothing = 0, SelectingRaiders = 1, Matchmaking = 2, GoingToOpponentDungeon = 3, Raiding = 4,
                     DisplayingRaidResults = 5);

    static constexpr const char* BOT_ALIAS = "The Rozoruradi";
    /// How long the end of an assault waits for the event hub to open before it gives up on it.
    static constexpr float HUB_WAIT_SECONDS = 10;

    State CurrentState() const { return m_state; }
    bool IsRaiding() const { return m_state != State::Nothing; }
    bool IsOnRozoruradiVusk() const { return m_state == State::Raiding; }
    bool IsOnRozoruradiResults() const { return m_state == State::DisplayingRaidResults; }
    bool HasRun() const { return m_currentRun.has_value(); }
    const PVEEventRun* CurrentRun() const { return m_currentRun ? &*m_currentRun : nullptr; }
    int CurrentEventId() const { return m_currentRun ? m_currentRun->eventId : -1; }
    bool EventExpiredDuringAssault() const { return m_eventExpiredDuringAssault; }
    /// The fallen of the run, by definition; empty without a run.
    const std::vector<std::string>& DeadCharacterIDs() const;
    int AssaultsRemaining() const;
    int TotalAssaultsOwned() const { return m_currentRun ? m_currentRun->totalAssaultsOwned : 0; }
    const EventRaidValues::EventDifficulty* CurrentDifficultyValues() const;
    int CurrentHighestClearedRoom() const { return m_currentRun ? m_currentRun->highestClearedRoom : -1; }
    bool HasFreeContinueCoupon() const { return m_freeContinueCoupon; }
    bool HasFreeReviveAllCoupon() const { return m_freeReviveAllCoupon; }
    /// An assault was left unfinished.
    bool IsForfeited() const;
    double DetermineCostToEntry() const;
    TimeSpan DetermineTimeForFreeEntry() const;
    double DetermineCostToAssault() const;
    int DetermineCostToRevive(const Character& character) const;
    /// The same for the owned monster of that definition; 0 when the player owns none.
    int DetermineCostToRevive(const std::string& characterID) const;
    int DetermineCostToReviveAll() const;
    int GetAssaultPoints() const { return m_currentRun ? m_currentRun->points : -1; }
    int GetTotalPoints() const;
    const EventRaidValues& RaidValues() const { return m_eventRaidValues; }
    const std::vector<std::shared_ptr<const EventLadderDefinition>>& Ladder() const { return m_eventLadderData; }
    const std::vector<std::shared_ptr<const RozoruradiVuskDefinition>>& Dungeons() const { return m_pveRaidData; }
    int LastAssaultScore() const { return m_lastAssaultScore; }

    /// Buys a run, or takes up the one that was interrupted; true when the picker may open for an assault.
    bool PVEStart(BotType difficulty);
    /// One assault of the run, for the given event.
    engine::Routine GoEventing(std::int64_t eventID, std::vector<std::shared_ptr<Character>> selectedMonsters,
                               std::vector<std::shared_ptr<SpellCard>> spellCards);
    /// Ends the assault under way, which then scores nothing.
    void Forfeit();
    bool BuyAssault();
    void ReviveAll();
    void Revive(const std::string& characterID);
    void GiveFreeContinueCoupon() { m_freeContinueCoupon = true; }
    void GiveFreeReviveAllCoupon();
    /// Entry is paid for the next minute of server time.
    void ResetTimestamp();
    void SetForcedSetupID(std::string id) { m_forcedSetupID = std::move(id); }

    void SetClaimed(bool value, int ladderIdx);
    bool IsClaimed(int ladderIdx) const;
    void RefreshLadderRewardBadge();
    void _Debug_ResetClaimLadder() { m_claimedLadders.clear(); }
    void _Debug_ClearClaimLadder() { m_claimedLadders.assign(100, true); }

    /// The boss fell and will rise again; the boss rose and rages.
    void OnStagger() { Staggered.Raise(); }
    void OnEnteredRage() { EnteredRage.Raise(); }

    // Scoring.
    void OnRoomIndexReachedChanged(int index);
    bool AddAssaultPoints(int delta);
    /// The points that damage to a self-reviving boss is worth, by this run's difficulty.
    int PointsForDamage(double amount, int reviveCount, bool staggered) const;
    bool SaveAssaultPoints();
    /// Drops the run when the event's results are shown; the next event starts from nothing, or from the score of an
    /// assault that outlived the last one.
    void ResetTotalPoints(bool checkEventIdChange);
    void CheckForPendingScoreSubmits();
    void CheckDefeatedBeforeTopRoomReached(int highestClearedRoom);

    /// The event dungeon's defenders start their fight: their spells begin to cool down.
    void NotifyDefendersOfRaidStarted();
    static bool LoadRemoteDungeonAndSelectRaidEnvironment(const AppServer::UserState& state, PvPRaidSetup& setup);
    static void RestoreLocalDungeon();
    /// The opponent of a run: the event dungeon at the run's difficulty.
    LeaderboardEntry CreateLeaderboardEntryForBot(const RozoruradiVuskDefinition* bot, BotType difficulty) const;

    void Initialise() override;
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "PVEEventRaidManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override {}
    /// Writes the stored entries now, for the moments when a kill must not undo them.
    void SaveNow();

    /// For tests: tables in place of a data load.
    void UseTables(EventRaidValues values, const RozoruradiVuskDatabase& dungeons, const EventLadderDatabase& ladder);

    Event<State> StateChanged;
    Event<int> PVEPointsChanged;
    Event<> RefreshUI;
    Event<> TopRoomReached;
    Event<> DefeatedBeforeTopRoomReached;
    Event<> Staggered;
    Event<> EnteredRage;
    Event<> ReviveCouponGained;

    /// Set while an event dungeon stands in for the player's own, so that the view rebuilds it every time.
    static inline bool storedIsPVE = false;

private:
    static SpecialLeaderboardEventManager* Special();
    static int RoomsPerLocation();

    void ChangeState(State state);
    void HandleRaidEnded(Raid& raid);
    void OnEventExpiredDuringAssault();
    /// From here on the scores are held for the next event: `m_lastAssaultScore` is what is held, none so far when
    /// nothing was held before.
    void HoldScoresForNextEvent();
    /// Adds the run's scores that have not gone, forfeits left out, to those held for the next event (which must be
    /// held already), each under its own assault's name, and counts them as sent.
    void HoldUnsentScores(PVEEventRun& run);
    void OnNewEvent();
    void OnTopRoomReached();
    void OnDefeatedBeforeTopRoomReached() { DefeatedBeforeTopRoomReached.Raise(); }
    engine::Routine EndResultsRoutine(Raid* raid);
    engine::Routine SendResultsAndDisplaySummaryRoutine(PVEAssaultResult result);
    engine::Routine PurchaseAssaultRoutine(std::function<void(bool)> setRepeat);
    engine::Routine OnNewEventRoutine();
    engine::Routine SubmitAssaultsRoutine();
    engine::Routine AskForGemsRoutine();
    engine::Routine ShowEventHubRoutine(bool openPicker);
    engine::Routine FailTail();
    void QueueSave();

    State m_state = State::Nothing;
    EventService* m_eventService = nullptr;
    std::vector<std::shared_ptr<Character>> m_selectedMonsters;
    std::int64_t m_eventId = 0;
    std::shared_ptr<PvPRaidSetup> m_raidSetup;
    Raid* m_raid = nullptr;
    bool m_forfeit = false;
    DateTime m_freeEntryTimestamp;
    bool m_freeContinueCoupon = false;
    bool m_freeReviveAllCoupon = false;
    std::string m_forcedSetupID;
    std::optional<PVEEventRun> m_currentRun;
    std::vector<LeaderboardEntry> m_currentOpponents;
    std::optional<LeaderboardEntry> m_selectedOpponent;
    std::vector<bool> m_claimedLadders;
    std::vector<std::shared_ptr<const RozoruradiVuskDefinition>> m_pveRaidData;
    EventRaidValues m_eventRaidValues;
    std::vector<std::shared_ptr<const EventLadderDefinition>> m_eventLadderData;
    /// While scores are held for the next event, all that is held; otherwise the last score that went.
    int m_lastAssaultScore = 0;
    /// The held scores, each apart under its own assault's name, in the order they go: a score may have counted
    /// already under its name when its answer was lost, so none joins another under one name. Empty while nothing is
    /// held, and then `m_lastAssaultScore` goes alone, unnamed.
    std::vector<PVEHeldScore> m_heldScores;
    bool m_eventExpiredDuringAssault = false;
    bool m_sendingPendingScore = false;
    bool m_endRunning = false;
};

} // namespace vusk::game
