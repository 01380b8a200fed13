#pragma once

#include "engine/routine/Routine.h"
#include "game/gameserver/AsyncOperation.h"
#include "game/gameserver/EventData.h"
#include "game/gameserver/OnlineService.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vusk::game {

/// The game server's calls about events: the tournaments' records and leaderboards, matchmaking and the energy that
/// attacks spend, score reports, the attack chest, the daily calendar, the daily store's seed, the factions'
/// standings, and the testers' timers. Every call sends at once and hands back an operation to wait on; a failed or
/// malformed reply reads as the empty value of its result.
class EventService final : public AppServer::OnlineService {
public:
    struct GetOpponentsResult {
        std::vector<LeaderboardEntry> Matches;
        std::vector<std::vector<EventData::ConsideredMatch>> Debug_Considered;
        std::vector<std::int64_t> Debug_LastMatched;
        std::int64_t Debug_ConsideredStep = 0;
        std::pair<float, float> Debug_ConsideredRange{0, 0};
        std::int64_t Debug_PlayerLevel = 0;
        std::int64_t Debug_PlayerRank = 0;
        std::int64_t Debug_PlayerTier = 0;

        /// The first match alone while there are fewer than three, else the first three, a line each.
        std::string ToString() const;
    };
    struct UpdateScoreResult {
        std::optional<LeaderboardEntry> UserScore;
        int Stars = 0;
    };
    struct UpdatePVEScoreResult {
        std::optional<LeaderboardEntry> UserScore;
        /// The event whose board the row is from: a score sent again is answered as it first was, for the event
        /// that counted it then.
        std::int64_t EventId = 0;
    };
    /// The server's word on a tournament's key chest: whether it may be opened now, and when the next one unlocks,
    /// in seconds since 1970.
    struct OpenChestResult {
        bool AllowedToOpen = false;
        std::int64_t UnlockTimestamp = 0;
    };
    /// The server's word on the daily login once a calendar is done: whether the next one starts now, or else when
    /// it does, in seconds since 1970.
    struct DailyLoginResult {
        bool IsNewCalendar = false;
        std::int64_t UnlockTimestamp = 0;
    };
    /// The reply to an early end of the energy period.
    struct ResetEnergyResult {
        bool Reset = false;
        std::int64_t Timestamp = 0;
    };
    struct ResetFomoSeedResult {
        std::int64_t Timestamp = 0;
        std::int64_t Seed = 0;
    };

    template <class T>
    using Operation = std::shared_ptr<AppServer::AsyncOperation<T>>;

    Operation<std::vector<EventData>> RefreshEvents(std::int64_t eventId);
    Operation<std::vector<EventData>> RefreshEvents(const std::vector<std::int64_t>& eventIds);
    /// With `showPasses` the server also tells whom each pass of its search weighed, for the developers' view.
    Operation<GetOpponentsResult> GetOpponents(std::int64_t eventId, int cooldownSeconds, int userFactionId,
                                               int opponentFactionId, bool againstSelf, bool underdogBonus,
                                               bool uppercatBonus, int playerAttackPower, bool showPasses = false);
    Operation<GetOpponentsResult> SetEnergy(std::int64_t eventId, int cooldownSeconds);
    Operation<UpdateScoreResult> UpdateScore(std::int64_t eventId, std::int64_t defenderPlayerID, int score,
                                             int attackerLevel, int powerLevel, int defenderPower, int attackersKilled,
                                             int defendersKilled, int attackersTotal, int defendersTotal,
                                             int raidLocation, const std::string& avatarCharacterID, bool isNufBattle);
    /// `assaultId`, when not empty, names the assault, so that the server counts a score sent again only once.
    Operation<UpdatePVEScoreResult> UpdatePVEScore(std::int64_t eventId, int score, const std::string& assaultId = {});
    std::shared_ptr<AppServer::BasicAsyncOperation> ResetRaidedMessages();
    Operation<OpenChestResult> OpenChest(std::int64_t eventId, int cooldownSeconds);
    Operation<ResetEnergyResult> ResetEnergy();
    Operation<ResetFomoSeedResult> ResetFomoSeed();
    Operation<DailyLoginResult> GetDailyLoginData();
    Operation<JsonObject> GetEventFactionScores(std::int64_t eventId);
    Operation<JsonObject> GetFactionRecommendation();
    Operation<JsonObject> GetFactionEventResult(std::int64_t eventId, int factionId);
    Operation<JsonObject> ClaimFactionEventReward(std::int64_t eventId, int factionId);
    Operation<JsonObject> GetPreviousUnderdog();
    // For testers. Without a logged-in player they fail at once and send nothing.
    Operation<ResetEnergyResult> SetEnergyTimer(int cooldownSeconds);
    Operation<OpenChestResult> SetChestTimer(std::int64_t eventId, int cooldownSeconds);
    Operation<DailyLoginResult> SetDailyLoginTimer(int cooldownSeconds);

    static std::vector<EventData> ParseEventResult(const AppServer::Request& request);
    static GetOpponentsResult ParseGetOpponentsResult(const AppServer::Request& request);
    static UpdateScoreResult ParseUpdateScoreResult(const AppServer::Request& request);
    static UpdatePVEScoreResult ParseUpdatePVEScoreResult(const AppServer::Request& request);
    static OpenChestResult ParseOpenChestResult(const AppServer::Request& request);
    static DailyLoginResult ParseDailyLoginResult(const AppServer::Request& request);
    static ResetEnergyResult ParseEnergyResetResult(const AppServer::Request& request);
    static ResetFomoSeedResult ParseResetFomoSeedResult(const AppServer::Request& request);
    static JsonObject ParseEventResultDict(const AppServer::Request& request);

    // For the game's screens, which wait in a routine: the hub's service sends, and the reply is left empty when
    // the call failed or there is no game server. The retryable ones darken the screen and offer to try again.
    static engine::Routine ResetEnergy(std::shared_ptr<std::optional<ResetEnergyResult>> reply);
    static engine::Routine OpenChest(std::int64_t eventId, int cooldownSeconds,
                                     std::shared_ptr<std::optional<OpenChestResult>> reply);
    static engine::Routine GetDailyLoginData(bool retryable, std::shared_ptr<std::optional<DailyLoginResult>> reply);
    static engine::Routine SetDailyLoginTimer(int cooldownSeconds,
                                              std::shared_ptr<std::optional<DailyLoginResult>> reply);

private:
    std::shared_ptr<AppServer::Request> NewRequest(std::string path) const;
    template <class T>
    Operation<T> Send(std::shared_ptr<AppServer::Request> request, T (*parse)(const AppServer::Request&));
    /// The testers' calls name the player; without one they fail without a word to the server.
    template <class T>
    Operation<T> SendAdmin(std::shared_ptr<AppServer::Request> request, T (*parse)(const AppServer::Request&));
};

} // namespace vusk::game
