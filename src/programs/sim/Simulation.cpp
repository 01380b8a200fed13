#include "programs/sim/Simulation.h"

#include "programs/sim/Player.h"
#include "programs/sim/World.h"

#include <algorithm>
#include <cmath>

namespace vusk::sim {

Report Simulate(const Plan& plan) {
    Report report;
    {
        World world(plan.seed, plan.online, plan.serverStartsAt);
        Player player(world, report);
        player.FinishAtFifthLocation(plan.stopAtFifthLocation);
        player.SetSampleSeconds(plan.sampleSeconds);
        player.Play(std::min(plan.firstSessionSeconds, plan.totalSeconds));
        // Each visit begins where the one before it ended, a frame or so after its planned end, so they are counted
        // rather than timed.
        const double interval = 86400.0 / std::max(1, plan.visitsPerDay);
        const auto visits = static_cast<long>(std::floor((plan.totalSeconds - plan.firstSessionSeconds) / interval));
        for (long visit = 0; visit < visits && !player.Finished(); ++visit) {
            player.Leave(interval - plan.visitSeconds);
            player.Play(plan.visitSeconds);
        }
        report.simulatedSeconds = world.Elapsed();
        report.errors.insert(report.errors.end(), world.Errors().begin(), world.Errors().end());
    }
    return report;
}

} // namespace vusk::sim
