#pragma once

#include "engine/device/IClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vusk::sim {

/// How long and how a simulated player plays.
struct Plan {
    std::uint64_t seed = 1;
    /// Played without a break from a new game.
    double firstSessionSeconds = 2 * 3600;
    /// After the first session: visits a day, each as long as this, evenly spread.
    int visitsPerDay = 4;
    double visitSeconds = 300;
    /// The whole span, first session included.
    double totalSeconds = 365 * 86400.0;
    /// Stops once the fifth location is bought, when set.
    bool stopAtFifthLocation = false;
    /// With a server of its own, against which the player attacks and meets tournaments.
    bool online = false;
    /// The server's moment at the run's beginning, at which its clock stands until the game's moves it: as the game's
    /// clock does, a Thursday noon (UTC), three days before the running tournament ends.
    std::int64_t serverStartsAt = static_cast<std::int64_t>(engine::ManualClock::DEFAULT_START);
    /// Seconds between two points of the curves.
    double sampleSeconds = 60;
};

/// Where the player stood at one moment.
struct Sample {
    double seconds = 0;
    double gold = 0;
    double income = 0; ///< gold a second, with every multiplier that counts while playing
    int rooms = 0;     ///< rooms owned over all locations
    int location = 0;  ///< the highest location owned, counted from 1
    double prestige = 0;
};

/// Where the player ended a tournament or an event, as its results showed it.
struct TournamentEnd {
    int tournament = 0;
    int rank = 0;
    /// The ranks of the tier that the place fell in, as "ranks 5 to 12"; empty outside every tier.
    std::string tier;
    bool topTier = false;
    std::int64_t score = 0;
    /// The score of the lowest place of the top tier that the results showed; 0 when they showed none.
    std::int64_t topTierLowestScore = 0;
    double seconds = 0; ///< when the results came in
};

/// What a run measured. A moment that never came is empty.
struct Report {
    std::optional<double> secondRoom;
    std::optional<double> firstAudit;
    std::optional<double> allEightRooms;
    std::optional<double> doublingPrestige;
    std::optional<double> fifthLocation;
    int auditsWon = 0;
    int auditsLost = 0;
    /// The same, of the first four weeks alone: the span that the share of audits held is tuned for.
    int auditsWonFourWeeks = 0;
    int auditsLostFourWeeks = 0;
    int prestiges = 0;
    int chestsOpened = 0;
    /// The longest stretch of the first hour in which nothing could be bought, opened, levelled or defended.
    double longestWaitFirstHour = 0;
    /// Online: the first attack on another dungeon, how many ended, the keys of the period, the longest stretch in
    /// which the period's keys were all earned while the player would have attacked, and its best place in a
    /// tournament.
    std::optional<double> firstPvPAttack;
    int pvpAttacks = 0;
    int keysEarned = 0;
    double longestKeyWait = 0;
    /// The tournaments in which it attacked, in the order met.
    std::vector<int> tournamentsAttackedIn;
    std::optional<int> bestTournamentRank;
    std::string bestTournamentTier;
    /// When the player first stood in the top tier of a tournament.
    std::optional<double> topTournamentTier;
    /// Each tournament's final place, in the order their results came in.
    std::vector<TournamentEnd> tournamentEnds;
    /// Online, the special event: the runs begun, the assaults played and the points that they scored, the first
    /// assault's end, and each event's final place, in the order their results came in.
    int eventRuns = 0;
    int eventAssaults = 0;
    std::int64_t eventPoints = 0;
    std::optional<double> firstEventAssault;
    std::vector<TournamentEnd> eventEnds;
    /// The tutorials that led the player, in the order in which they ran.
    std::vector<std::string> tutorialsFollowed;
    /// A step of a tutorial that held the player for longer than a player would bear, and what it was; empty when
    /// none did.
    std::string tutorialStall;
    /// The first amount that stopped being a finite number, and when; empty while all stayed finite.
    std::string notFinite;
    double simulatedSeconds = 0;
    std::vector<Sample> samples;
    /// What the player did that changed its course: locations bought, prestiges and what they brought.
    std::vector<std::pair<double, std::string>> events;
    std::vector<std::string> errors;

    /// Adds what changed the player's course at that moment to the events.
    void Note(double seconds, std::string what) { events.emplace_back(seconds, std::move(what)); }
    double AuditWinShare() const;
    double AuditWinShareFourWeeks() const;
};

/// Plays a new game by the plan on the real rules and tables.
Report Simulate(const Plan& plan);

/// The targets that the tables are tuned to, each with what was measured; empty when all are met. Those of the attacks
/// and tournaments count only online.
std::vector<std::string> MissedTargets(const Report& report, bool fullRun, bool online = false);

/// Seconds as a person would say them: "7.8 s", "24.4 min", "3.0 h", "16.2 days"; "never" when empty.
std::string Duration(const std::optional<double>& seconds);

/// A summary of the figures, one to a line.
std::string Describe(const Report& report);

} // namespace vusk::sim
