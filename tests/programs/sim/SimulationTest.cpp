#include "programs/sim/Simulation.h"
#include "programs/sim/Plot.h"
#include "programs/sim/Spending.h"

#include <gmock/gmock.h>

namespace vusk::sim {
namespace {

/// The first session of a new game and the visits of the day after, on the real tables and led in by the tutorials:
/// the pacing that they are tuned to, with every amount finite, no error logged and no tutorial that holds the player
/// up. The first lesson is the one that the player meets first: a player who bought ahead of it would have it
/// skipped, and so would one who placed a monster or made a claim before being shown how.
TEST(SimulationTest, ANewGameFollowsTheTutorialsAndMeetsItsPacingTargetsInItsFirstDay) {
    Plan plan;
    plan.totalSeconds = plan.firstSessionSeconds + 86400;
    const Report report = Simulate(plan);

    EXPECT_THAT(MissedTargets(report, false), testing::IsEmpty()) << Describe(report);
    EXPECT_THAT(report.errors, testing::IsEmpty());
    EXPECT_GT(report.chestsOpened, 0);
    ASSERT_FALSE(report.tutorialsFollowed.empty());
    EXPECT_EQ(report.tutorialsFollowed.front(), "APP_START");
    // The monster and the prestige wait for the lessons that show them, as a new player has to.
    EXPECT_THAT(report.tutorialsFollowed, testing::IsSupersetOf({"FIRST_AUDIT", "FIRST_MONSTER", "BOSSROOM_ENTER"}));
    ASSERT_FALSE(report.samples.empty());
    EXPECT_GE(report.samples.back().seconds, plan.firstSessionSeconds + 18 * 3600) << "the visits took place";
    EXPECT_THAT(PlotCurves(report), testing::HasSubstr("<polyline"));
}

/// Beside a server of the run's own, the raids that the tutorial opens are played within the first hour, through the
/// hub's own attack, with the keys that they earn counted against the period's cap. The run's server begins on a
/// Saturday noon, so the first tournament ends a day in, while the player is away: coming back, it learns of the
/// next and attacks in that one too. Once the event's hub has been shown, the day's free run of the event is played
/// through the hub, and its assaults score. Against the server's standing clock the day plays the same in every run,
/// so it is held to every target of a first day, as the offline one is: the share of audits held among them, though
/// the dungeon's heroes grow online with every attack won.
TEST(SimulationTest, BesideTheServerTheAttacksBeginInTheFirstHourGoOnIntoTheNextTournamentAndTheEventIsRun) {
    Plan plan;
    plan.firstSessionSeconds = 3600;
    plan.totalSeconds = plan.firstSessionSeconds + 86400;
    plan.online = true;
    plan.serverStartsAt = static_cast<std::int64_t>(engine::ManualClock::DEFAULT_START) + 2 * 86400;
    const Report report = Simulate(plan);

    EXPECT_THAT(MissedTargets(report, false, true), testing::IsEmpty()) << Describe(report);
    ASSERT_TRUE(report.firstPvPAttack) << Describe(report);
    EXPECT_LE(*report.firstPvPAttack, 3600);
    EXPECT_GT(report.pvpAttacks, 1) << "the attacks went on after the first";
    EXPECT_GT(report.keysEarned, 0);
    EXPECT_EQ(report.tournamentsAttackedIn.size(), 2U) << Describe(report);
    ASSERT_EQ(report.tournamentEnds.size(), 1U) << "the first tournament's results came in";
    EXPECT_EQ(report.tournamentEnds[0].tournament, report.tournamentsAttackedIn[0]);
    EXPECT_GT(report.tournamentEnds[0].rank, 0);
    EXPECT_FALSE(report.tournamentEnds[0].tier.empty());
    EXPECT_GE(report.eventRuns, 1) << Describe(report);
    EXPECT_GT(report.eventAssaults, 0);
    EXPECT_GT(report.eventPoints, 0) << "the assaults took rooms of the event's dungeon";
    EXPECT_TRUE(report.tutorialStall.empty()) << report.tutorialStall;
    EXPECT_THAT(report.errors, testing::IsEmpty());
}

/// The prizes of a tournament go by the place at its end: a player who stood in the top tier only while the bots
/// had not yet scored has not reached it.
TEST(SimulationTest, ATournamentsTopTierCountsAtItsEnd) {
    const auto tierMissed = [](const Report& report) {
        return std::ranges::any_of(MissedTargets(report, true, true),
                                   [](const std::string& line) { return line.starts_with("a tournament's top tier"); });
    };
    Report report;
    report.topTournamentTier = 3600;
    EXPECT_TRUE(tierMissed(report)) << "no tournament ended";
    report.tournamentEnds.push_back({.tournament = 1, .rank = 9, .tier = "ranks 5 to 12"});
    EXPECT_TRUE(tierMissed(report));
    report.tournamentEnds.push_back({.tournament = 3, .rank = 2, .tier = "ranks 1 to 4", .topTier = true});
    EXPECT_FALSE(tierMissed(report));
}

/// A run that still holds is given up once it has stalled and the prestige brings more than all before it; a dungeon
/// that loses audit after audit is given up whatever its gold could still buy, or it would go on losing (and paying
/// its gold to the heroes) until the next location was bought and filled. A prestige that buys no relic never pays.
TEST(SimulationTest, ThePlayerPrestigesOnceItsRunHasStalledOrItsDungeonIsOverrun) {
    const PrestigeOutlook stalled{.roomsLeft = false,
                                  .reward = 200,
                                  .gathered = 150,
                                  .buysRelic = true,
                                  .bestPayback = STALLED_PAYBACK_SECONDS + 1,
                                  .auditsLostInARow = 0};
    const auto with = [&](auto change) {
        PrestigeOutlook outlook = stalled;
        change(outlook);
        return outlook;
    };
    const auto overrun = [](PrestigeOutlook& o) { o.auditsLostInARow = LOST_AUDITS_FOR_PRESTIGE; };
    const struct {
        const char* what;
        PrestigeOutlook outlook;
        bool prestiges;
    } cases[] = {
        {"stalled", stalled, true},
        {"rooms left", with([](PrestigeOutlook& o) { o.roomsLeft = true; }), false},
        {"a purchase repays soon", with([](PrestigeOutlook& o) { o.bestPayback = 600; }), false},
        {"less than before", with([](PrestigeOutlook& o) { o.reward = 100; }), false},
        {"no relic bought", with([](PrestigeOutlook& o) { o.buysRelic = false; }), false},
        {"one loss short of overrun, rooms left", with([](PrestigeOutlook& o) {
             o.auditsLostInARow = LOST_AUDITS_FOR_PRESTIGE - 1;
             o.roomsLeft = true;
         }),
         false},
        {"overrun, rooms left and a purchase that repays soon, for little", with([&](PrestigeOutlook& o) {
             overrun(o);
             o.roomsLeft = true;
             o.bestPayback = 600;
             o.reward = 10;
         }),
         true},
        {"overrun, but no relic bought", with([&](PrestigeOutlook& o) {
             overrun(o);
             o.buysRelic = false;
         }),
         false},
    };
    for (const auto& [what, outlook, prestiges] : cases) {
        EXPECT_EQ(WantsPrestige(outlook), prestiges) << what;
    }
}

/// A year ends with the monsters at their highest levels and almost every audit held; the share is tuned for four
/// weeks.
TEST(SimulationTest, TheShareOfAuditsHeldIsJudgedOnTheFirstFourWeeks) {
    const auto auditsMissed = [](const Report& report) {
        std::vector<std::string> audits;
        for (const std::string& line : MissedTargets(report, true)) {
            if (line.find("audits won") != std::string::npos) {
                audits.push_back(line);
            }
        }
        return audits;
    };
    Report year;
    year.auditsWon = 1900;
    year.auditsLost = 60;
    year.auditsWonFourWeeks = 140;
    year.auditsLostFourWeeks = 50;
    EXPECT_THAT(auditsMissed(year), testing::IsEmpty());
    year.auditsWonFourWeeks = 180;
    year.auditsLostFourWeeks = 10;
    EXPECT_THAT(auditsMissed(year), testing::ElementsAre(testing::HasSubstr("95% of 190")));
}

} // namespace
} // namespace vusk::sim
