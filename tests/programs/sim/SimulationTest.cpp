#include "programs/sim/Simulation.h"
#include "programs/sim/Plot.h"

#include <gmock/gmock.h>

namespace vusk::sim {
namespace {

/// The first session of a new game and the visits of the day after, on the real tables: the pacing that they are
/// tuned to, with every amount finite and no error logged.
TEST(SimulationTest, ANewGameMeetsItsPacingTargetsInItsFirstDay) {
    Plan plan;
    plan.totalSeconds = plan.firstSessionSeconds + 86400;
    const Report report = Simulate(plan);

    EXPECT_THAT(MissedTargets(report, false), testing::IsEmpty()) << Describe(report);
    EXPECT_THAT(report.errors, testing::IsEmpty());
    EXPECT_GT(report.chestsOpened, 0);
    ASSERT_FALSE(report.samples.empty());
    EXPECT_GE(report.samples.back().seconds, plan.firstSessionSeconds + 18 * 3600) << "the visits took place";
    EXPECT_THAT(PlotCurves(report), testing::HasSubstr("<polyline"));
}

} // namespace
} // namespace vusk::sim
