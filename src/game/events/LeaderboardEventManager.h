#pragma once

#include "game/events/LeaderboardEventManagerBase.h"

#include <functional>

namespace vusk::game {

/// What the server is told of one finished attack: the tournament, whom it was against (0 for an introductory bot),
/// the rooms taken and the fight's figures. The attacker's level is not part of it: it goes as it is when sent.
struct AttackReport {
    std::int64_t eventId = 0;
    std::int64_t opponentId = 0;
    int score = 0;
    int power = 0;
    int defenderPower = 0;
    int attackersKilled = 0;
    int defendersKilled = 0;
    int attackersTotal = 0;
    int defendersTotal = 0;
    int location = 0;
    std::string monsterId;
    bool nufBattle = false;

    bool operator==(const AttackReport&) const = default;
};

/// Runs the PvP tournaments: the platform's leaderboard events without a type, in which every scored attack on
/// another player's dungeon earns points. It submits each attack's score, collects the final results and prizes, and
/// reads the reports of attacks that other players made on the player's dungeon.
class LeaderboardEventManager final : public LeaderboardEventManagerBase {
public:
    static constexpr int NO_EVENT = INVALID_EVENT_ID;

    /// Reports a finished attack's score; the last three arguments are not sent.
    void SubmitAttackResult(std::int64_t eventId, std::int64_t opponentId, int attackScore, int powerLevel,
                            int defenderPower, int attackersKilled, int defendersKilled, int attackersTotal,
                            int defendersTotal, int raidLocation, std::string avatarCharacterID, bool attackWon,
                            int expWin, int expLose);
    engine::Routine SubmitAttackResultRoutine(std::int64_t eventId, std::int64_t opponentId, int attackScore,
                                              int powerLevel, int defenderPower, int attackersKilled,
                                              int defendersKilled, int attackersTotal, int defendersTotal,
                                              int raidLocation, std::string avatarCharacterID, bool attackWon = false,
                                              int expWin = 0, int expLose = 0);
    /// Sends one attack's report. `onAnswered` is called once the server has settled it, before anything of its reply
    /// is paid: with true when it counted (now or at an earlier sending of the same report), with false when the
    /// server refused it for good. It is not called when the report did not get through, which leaves it to be sent
    /// again. With `askOnFailure` a failure offers the player a retry; without, it is only logged.
    engine::Routine SendAttackReport(AttackReport report, bool askOnFailure,
                                     std::function<void(bool counted)> onAnswered = {});
    /// Keys and stars for a scored attack, and the energy bonus when it brought the last key.
    engine::Routine UpdateEnergyAndKeys(int stars);
    /// The attack flow has picked an opponent: remembers the offers on sale during this tournament.
    void OnPVPMatchUp() { CacheOffersAtMatchUp(); }

    std::string Id() const override { return "LeaderboardEventManager"; }

    /// The current tournament of the running game, or NO_EVENT when there is none or no manager.
    static int CurrentTournamentID();

protected:
    void OnUpdate() override { CheckForExpiredEvent(); }
    bool TakesEvent(const TopEmployeeEvent& event) const override { return event.EventType.empty(); }
    bool PaysPVEEventChests() const override { return false; }
    const char* BestRankKey() const override { return "vusk:prevBestRank"; }
    const char* OfferCacheKey() const override { return "vusk:event:offer"; }
    const char* LastSeenOfferKey() const override { return "pvphub:pg:ls"; }
};

/// Lookups of ranks, tiers and prize chests for leaderboard rows. A row is judged by the event it belongs to, which
/// is looked for among the tournaments and then among the special events.
class LeaderboardEventManagerUtilities {
public:
    static int GetLocalPlayerCurrentRank();
    static int GetLocalPlayerCurrentTierID(bool specialEvent = false);
    /// -1 for an unranked row or one whose event has no tier for it.
    static int GetTierIdFromLeaderboardEntry(const LeaderboardEntry& entry);
    static std::shared_ptr<TopEmployeeTier> GetTierFromLeaderboardEntry(const LeaderboardEntry& entry);
    /// Empty when the event or the tier is missing, or the tier pays no chest.
    static std::optional<std::string> GetRewardChestIdFromLeaderboardEntry(const LeaderboardEntry& entry);
    /// The row's own event; without one, the current event of the manager that owns rows of its kind.
    static std::shared_ptr<TopEmployeeEvent> GetEventFromLeaderboardEntry(const LeaderboardEntry& entry);
};

} // namespace vusk::game
