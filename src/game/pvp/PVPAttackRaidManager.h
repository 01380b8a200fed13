#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/routine/Routine.h"
#include "game/app/data/IDataLoader.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/economy/level/PlayerLevelRestrictionValues.h"
#include "game/events/LeaderboardEntry.h"
#include "game/events/LeaderboardEventManager.h"
#include "game/gameserver/EventService.h"
#include "game/gameserver/OnlineServiceRefresher.h"
#include "game/profile/IProfileDelegate.h"
#include "game/pvp/PVPRaidBotDefinition.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vusk::game {

class Character;
class PvPAttackResult;
class PvPRaidSetup;
class Raid;
class SpellCard;

/// Runs one attack of the player on another player's dungeon, from the raiders being sent until the dungeon view is
/// back on the player's own: it finds the opponent (one of the introductory bots while a new player has not fought
/// them all, else whoever the game server's matchmaking offers), turns the opponent's record into a temporary dungeon,
/// hands the fight to the raid manager, and afterwards shows the results, grants experience and reports the score.
///
/// The online hub is its only way in (GoRaiding, Forfeit). A second attack is refused while one runs. Any failure
/// before the raid starts ends the attack with the hub shown, the own dungeon restored when the opponent's had begun
/// to load, and nothing reported.
///
/// A finished attack's report is saved as the fight ends and kept until the server has answered it, so that a game
/// closed on the results still counts the attack: it goes at the usual moment after the results, and otherwise on a
/// later refresh or before the next attack asks for an opponent. The server counts one report per offered fight.
/// The battle's count and its experience, due when the results close, are kept the same way and given at the next
/// start.
class PVPAttackRaidManager final : public SingletonInstance<PVPAttackRaidManager>,
                                   public IInitialised,
                                   public IDataLoadable,
                                   public IProfileDelegate {
public:
    VUSK_NESTED_ENUM(State, Nothing = 0, Matchmaking = 1, SelectingOpponent = 2, GoingToOpponentDungeon = 3,
                     Raiding = 4, DisplayingRaidResults = 5);

    static constexpr std::string_view INTRO_BOT_INDEX_KEY = "PVPAttackRaidManager.IntroBotIndex";
    static constexpr std::string_view IS_BOTS_DONE_KEY = "PVPAttackRaidManager.IsBotsDone";
    /// The report of the last finished attack while the server has not answered it; empty otherwise.
    static constexpr std::string_view UNANSWERED_REPORT_KEY = "PVPAttackRaidManager.UnansweredReport";
    /// How far the last finished attack's own rewards have come, and whether it was won.
    static constexpr std::string_view UNSETTLED_BATTLE_KEY = "PVPAttackRaidManager.UnsettledBattle";
    /// A finished attack counts as a battle of the day, then earns its experience; a game closed on the results
    /// gets what is left of that at its next start.
    VUSK_NESTED_ENUM(Settlement, Settled = 0, BattleToCount = 1, ExperienceToGrant = 2);
    /// A stored bot index from this number on counts as done when no flag was stored: the game once had three bots.
    static constexpr int STORED_BOTS_DONE_INDEX = 3;

    static void Describe(engine::Type<PVPAttackRaidManager>& type);

    // Life cycle.
    void Initialise() override;
    void Initialise(EventService* eventService) { m_eventService = eventService; }
    void Shutdown() override;
    void LoadData(IDataLoader& loader) override;
    std::string Id() const override { return "PVPAttackRaidManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override;

    /// The whole attack; the hub passes the current tournament, -1 for none, and runs the routine.
    engine::Routine GoRaiding(std::int64_t eventID, std::vector<std::shared_ptr<Character>> selectedMonsters,
                              std::vector<std::shared_ptr<SpellCard>> spellCards);
    /// One matchmaking request, which fills the opponent list; also run by the testers' matchmaking screen, which
    /// asks for the server's passes too. A negative power leaves the power to the server.
    engine::Routine MatchMakeNewOpponent(std::int64_t eventID, int attackerPowerLevel, bool showPasses = false);
    /// Gives up the attack under way; the raid then ends at once.
    void Forfeit();
    /// The tutorial's skip: the next attack is matchmade.
    void SkipBots();

    State CurrentState() const { return m_state; }
    bool IsRaiding() const { return m_state != State::Nothing; }
    bool IsBotsDone() const { return m_isBotsDone; }
    int IntroBotIndex() const { return m_introBotIndex; }
    /// Whether the player gave up the attack that ended last.
    bool DidForfeit() const { return m_forfeit; }
    /// Empty until an opponent is chosen.
    std::string GetOpponentName() const;
    /// 1 until an opponent is chosen.
    int GetOpponentLevel() const;
    bool IsOpponentSubscribed() const;
    /// The opponent of the attack under way; none outside one.
    const LeaderboardEntry* SelectedOpponent() const { return m_selectedOpponent ? &*m_selectedOpponent : nullptr; }
    const EventService::GetOpponentsResult& CurrentOpponents() const { return m_currentOpponents; }
    const PvPRaidSetup* RaidSetup() const { return m_raidSetup.get(); }
    /// The report of a finished attack that the server has not answered yet; none when every one is settled.
    const AttackReport* UnansweredReport() const { return m_unansweredReport ? &*m_unansweredReport : nullptr; }

    /// Puts the opponent's dungeon in place of the player's and picks the location to attack. The event run's
    /// assaults come here too, with `isPvE`, for the event's own dungeon.
    static bool LoadRemoteDungeonAndSelectRaidEnvironment(const AppServer::UserState& opponentUserState,
                                                          PvPRaidSetup& pvpRaidState, bool isPvE = false);
    /// The tournament manager among the managers, which the attack reports to; none when there is none.
    static LeaderboardEventManager* Tournaments();
    /// Returns the game to the player's own dungeon, from an attack's or from the event's.
    static void RestoreLocalDungeon(bool wasPvE = false);

    // Preparing the opponent's dungeon.
    /// An introductory bot as an opponent, with a dungeon built from its row.
    LeaderboardEntry CreateLeaderboardEntryForBot(const PVPRaidBotDefinition& bot,
                                                  const std::vector<std::shared_ptr<Character>>& raiders) const;
    /// Builds a dungeon for a bot of the entry's difficulty, near the strength of the raiders: from the row when
    /// given, else from the monsters the player has unlocked.
    static void GenerateUserDataForBot(LeaderboardEntry& match, const std::vector<std::shared_ptr<Character>>& raiders,
                                       const PVPRaidBotDefinition* botDef);
    /// Whether a matchmaking entry can be fought: bots and entries without a dungeon get one built; a player's
    /// dungeon is kept only when everything it names is known to this game and lies within its bounds.
    static bool MassageUserData(LeaderboardEntry& match, const std::vector<std::shared_ptr<Character>>& raiders);
    /// Pads the room levels of the picked dungeon to every location and room.
    static void TouchUpUserData(LeaderboardEntry& match);
    /// Strengthens a real opponent's defenders by the player's tournament tier.
    void ModifyDefenderLevels(int localPlayerTier) const;

    /// Raised after every change of state, with the new one.
    Event<State> StateChanged;

private:
    void ChangeState(State newState);
    void QueueSave();
    bool HasBotsLeft() const;
    engine::Routine Abort(bool restore);
    void HandleRaidEnded(Raid& raid);
    engine::Routine EndOfAttack(Raid* raid);
    /// The next of the first bots a new player meets, once a fight against one is over.
    void AdvanceIntroBot();
    /// The kept report and what the last fight still has to settle, in the save and back.
    void SaveOutcome() const;
    void LoadOutcome();
    /// Builds the result of a fight that has ended, and keeps its report and what it still has to settle in the save.
    PvPAttackResult KeepOutcome(const Raid& raid);
    engine::Routine ShowResultsAndReport(PvPAttackResult result);
    /// Sends the unanswered report, or waits for the sending already under way.
    engine::Routine SendUnansweredReport(bool askOnFailure);
    void RefreshStepCompleted(OnlineServiceRefresher::RefreshStep step);
    void UpdatePlayerExp(bool attackWon, int expWin, int expLose) const;

    EventService::GetOpponentsResult m_currentOpponents;
    std::optional<LeaderboardEntry> m_selectedOpponent;
    std::vector<std::shared_ptr<Character>> m_selectedMonsters;
    std::vector<std::shared_ptr<SpellCard>> m_selectedSpellCards;
    State m_state = State::Nothing;
    EventService* m_eventService = nullptr;
    std::int64_t m_eventId = 0;
    std::shared_ptr<PvPRaidSetup> m_raidSetup;
    Raid* m_raid = nullptr;
    bool m_forfeit = false;
    bool m_opponentIsBot = false;
    int m_introBotIndex = 0;
    bool m_isBotsDone = false;
    std::shared_ptr<const PVPRaidBotDatabase> m_botData;
    std::shared_ptr<const PVPDefenseLevelOffsetDatabase> m_levelOffsetData;
    std::shared_ptr<const PlayerLevelRestrictionValues> m_playerLevelRestrictions;
    engine::RoutineHandle m_endRoutine;
    std::optional<AttackReport> m_unansweredReport;
    Settlement m_settlement = Settlement::Settled;
    bool m_settlementWon = false;
    bool m_sendingReport = false;
};

} // namespace vusk::game
