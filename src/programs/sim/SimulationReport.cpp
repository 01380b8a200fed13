/*
 * Turns the figures of a finished run into text and checks them against fixed targets.
 * MissedTargets collects one line for each target not met, most of the timed ones through Within,
 * while Describe lists the figures without judging them. Both word their times with Duration,
 * which also covers moments that never came, and both take their audit percentages from Share.
 * Nothing here changes the report.
 */
#include "base/Format.h"
#include "programs/sim/Simulation.h"

#include <algorithm>

// What a run's figures say: the report told as text, and judged against the targets that the tables are tuned to.

namespace vusk::sim {

namespace {

// Gives 0 when nothing was won or lost, which avoids dividing by zero. The cast comes before the
// division, as whole numbers would turn 3 of 4 into 0 instead of 0.75.
double Share(int won, int lost) {
    return won + lost > 0 ? static_cast<double>(won) / (won + lost) : 0;
}

} // namespace

double Report::AuditWinShare() const {
    return Share(auditsWon, auditsLost);
}

double Report::AuditWinShareFourWeeks() const {
    return Share(auditsWonFourWeeks, auditsLostFourWeeks);
}

std::string Duration(const std::optional<double>& seconds) {
    if (!seconds) {
        return "never";
    }
    if (*seconds < 120) {
        return Format("{0:F1} s", *seconds);
    }
    if (*seconds < 2 * 3600) {
        return Format("{0:F1} min", *seconds / 60);
    }
    if (*seconds < 2 * 86400) {
        return Format("{0:F1} h", *seconds / 3600);
    }
    return Format("{0:F1} days", *seconds / 86400);
}

namespace {

// Both bounds are still within the target, and a moment that never came counts as missed. A second
// room at 45 seconds against 0 to 30 adds "second room: 45.0 s, wanted 0.0 s to 30.0 s".
void Within(std::vector<std::string>& missed, const char* what, const std::optional<double>& seconds, double from,
            double to) {
    if (!seconds || *seconds < from || *seconds > to) {
        missed.push_back(Format("{0}: {1}, wanted {2} to {3}", what, Duration(seconds), Duration(from), Duration(to)));
    }
}

} // namespace

std::vector<std::string> MissedTargets(const Report& report, bool fullRun, bool online) {
    std::vector<std::string> missed;
    Within(missed, "second room", report.secondRoom, 0, 30);
    Within(missed, "first audit", report.firstAudit, 0, 5 * 60);
    Within(missed, "all eight rooms", report.allEightRooms, 20 * 60, 45 * 60);
    Within(missed, "a prestige that doubles income", report.doublingPrestige, 45 * 60, 120 * 60);
    // The fifth location may come as late as day 28, so it is asked for only of a full run.
    if (fullRun) {
        Within(missed, "fifth location", report.fifthLocation, 14 * 86400.0, 28 * 86400.0);
    }
    // Over a longer run the monsters come to their highest levels and the dungeon holds almost every audit, as it
    // should; the share is a target for the first four weeks.
    const double share = report.AuditWinShareFourWeeks();
    // A run without audits has a share of 0 and so misses this target too.
    if (share < 0.6 || share > 0.85) {
        missed.push_back(Format("audits won in four weeks: {0:F0}% of {1}, wanted 60% to 85%", 100 * share,
                                report.auditsWonFourWeeks + report.auditsLostFourWeeks));
    }
    if (report.longestWaitFirstHour > 120) {
        missed.push_back(
            Format("longest wait in the first hour: {0:F0} s, wanted at most 120 s", report.longestWaitFirstHour));
    }
    // These two texts already say what went wrong and when or where, so they are passed on as they
    // are.
    if (!report.notFinite.empty()) {
        missed.push_back(report.notFinite);
    }
    if (!report.tutorialStall.empty()) {
        missed.push_back(report.tutorialStall);
    }
    if (online) {
        Within(missed, "first PvP attack", report.firstPvPAttack, 0, 3600);
        if (report.longestKeyWait > 86400) {
            missed.push_back(Format("keys alone stopped the attacks for {0}, wanted at most a day",
                                    Duration(report.longestKeyWait)));
        }
        // The prizes go by the place at the end, so that is where the top tier must be reached.
        if (fullRun && std::ranges::none_of(report.tournamentEnds, &TournamentEnd::topTier)) {
            // The lowest rank number is the best place. The condition also holds for an empty
            // list, in which case min_element returns the end, so that must be tested before best
            // is read.
            const auto best = std::ranges::min_element(report.tournamentEnds, {}, &TournamentEnd::rank);
            missed.push_back(best == report.tournamentEnds.end()
                                 ? std::string("a tournament's top tier at its end: no tournament ended")
                                 : Format("a tournament's top tier at its end: never, best final rank {0} ({1})",
                                          best->rank, best->tier.empty() ? "no tier" : best->tier));
        }
    }
    return missed;
}

// The labels are padded to a common width of 22 characters, so that the values line up; a new line
// should keep to it.
std::string Describe(const Report& report) {
    std::string text;
    text += Format("second room           {0}\n", Duration(report.secondRoom));
    text += Format("first audit           {0}\n", Duration(report.firstAudit));
    text += Format("all eight rooms       {0}\n", Duration(report.allEightRooms));
    text += Format("doubling prestige     {0}\n", Duration(report.doublingPrestige));
    text += Format("fifth location        {0}\n", Duration(report.fifthLocation));
    text += Format("audits won            {0} of {1} ({2:F0}%)\n", report.auditsWon,
                   report.auditsWon + report.auditsLost, 100 * report.AuditWinShare());
    // The line appears only when audits were also fought after the fourth week; otherwise it would
    // repeat the one above.
    if (report.auditsWonFourWeeks + report.auditsLostFourWeeks < report.auditsWon + report.auditsLost) {
        text += Format("  in the first 4 weeks {0} of {1} ({2:F0}%)\n", report.auditsWonFourWeeks,
                       report.auditsWonFourWeeks + report.auditsLostFourWeeks, 100 * report.AuditWinShareFourWeeks());
    }
    text += Format("tutorials followed    {0}\n", report.tutorialsFollowed.size());
    text += Format("first PvP attack      {0}\n", Duration(report.firstPvPAttack));
    text += Format("PvP attacks           {0}, in {1} tournaments\n", report.pvpAttacks,
                   report.tournamentsAttackedIn.size());
    // A plain number becomes a filled optional, so a run without any such wait reads "0.0 s" here
    // and not "never".
    text += Format("longest wait on keys  {0}\n", Duration(report.longestKeyWait));
    // A rank of 0 stands for no tournament rank at all.
    text += Format("best tournament rank  {0} ({1})\n", report.bestTournamentRank.value_or(0),
                   report.bestTournamentTier.empty() ? "no tier" : report.bestTournamentTier);
    text += Format("top tournament tier   {0}\n", Duration(report.topTournamentTier));
    // Final places are joined with commas, the separator being left out before the first: "3
    // (ranks 1 to 4), 12 (no tier)".
    std::string ends;
    for (const TournamentEnd& end : report.tournamentEnds) {
        ends += Format("{0}{1} ({2})", ends.empty() ? "" : ", ", end.rank, end.tier.empty() ? "no tier" : end.tier);
    }
    text += Format("tournaments' end      {0}\n", ends.empty() ? "none seen" : ends);
    text += Format("event runs            {0}, {1} assaults, {2} points, the first assault at {3}\n", report.eventRuns,
                   report.eventAssaults, report.eventPoints, Duration(report.firstEventAssault));
    // The string is used again for the events, and the tournaments' places would otherwise show up
    // in their line.
    ends.clear();
    for (const TournamentEnd& end : report.eventEnds) {
        ends += Format("{0}{1} with {2} ({3})", ends.empty() ? "" : ", ", end.rank, end.score,
                       end.tier.empty() ? "no tier" : end.tier);
    }
    text += Format("events' end           {0}\n", ends.empty() ? "none seen" : ends);
    text += Format("prestiges             {0}\n", report.prestiges);
    text += Format("chests opened         {0}\n", report.chestsOpened);
    text += Format("longest wait, hour 1  {0:F0} s\n", report.longestWaitFirstHour);
    // An empty text means that no amount stopped being finite.
    text += Format("amounts finite        {0}\n", report.notFinite.empty() ? "yes" : report.notFinite);
    text += Format("simulated             {0}\n", Duration(report.simulatedSeconds));
    text += Format("errors logged         {0}\n", report.errors.size());
    return text;
}

} // namespace vusk::sim
