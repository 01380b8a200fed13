/*
 * Turns the command line into a plan, has Simulate play it and reports how it went. The events,
 * the summary, the errors and the missed targets go to standard output, and the curves and samples
 * go to files when asked for. The exit status is 2 for arguments it can't take, 1 for a run that
 * threw, missed a target or noted an error, and 0 otherwise.
 */
#include "programs/sim/Plot.h"
#include "programs/sim/Simulation.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view USAGE =
    R"(vusk-sim [--days N] [--seed N] [--online] [--until-fifth-location] [--svg FILE] [--csv FILE]

Plays a new game as a new player does, led in by the tutorials: two hours without a break, then four visits a day of
five minutes. With --online it plays beside a vusk-server of its own on a loopback port, which it starts and ends,
and also attacks other dungeons, meets the tournaments and runs the special event.
Prints when each milestone came and the targets that were missed; exits with 1 when one was.
)";

} // namespace

int main(int argc, char** argv) {
    vusk::sim::Plan plan;
    std::string svg;
    std::string csv;
    bool fullRun = true;
    for (int index = 1; index < argc; ++index) {
        const std::string_view argument = argv[index];
        // An option that needs a value but stands last matches no branch below, so it ends in the
        // usage text and status 2.
        const bool hasValue = index + 1 < argc;
        if (argument == "--days" && hasValue) {
            plan.totalSeconds = std::atof(argv[++index]) * 86400;
            // Tells MissedTargets whether the run was long enough to judge in full: 28 days count,
            // 27.5 do not. Without --days it stays true.
            fullRun = plan.totalSeconds >= 28 * 86400;
        } else if (argument == "--seed" && hasValue) {
            plan.seed = std::strtoull(argv[++index], nullptr, 10);
        } else if (argument == "--online") {
            plan.online = true;
        } else if (argument == "--until-fifth-location") {
            plan.stopAtFifthLocation = true;
        } else if (argument == "--svg" && hasValue) {
            svg = argv[++index];
        } else if (argument == "--csv" && hasValue) {
            csv = argv[++index];
        } else {
            std::cerr << USAGE;
            return argument == "--help" ? 0 : 2;
        }
    }
    vusk::sim::Report report;
    try {
        report = vusk::sim::Simulate(plan);
    } catch (const std::exception& failure) {
        // A server that failed or ended leaves nothing to measure: the run stops with why.
        std::cerr << "vusk-sim: " << failure.what() << '\n';
        return 1;
    }
    for (const auto& [seconds, what] : report.events) {
        std::cout << vusk::sim::Duration(seconds) << ": " << what << '\n';
    }
    std::cout << vusk::sim::Describe(report);
    for (const std::string& error : report.errors) {
        std::cout << "error: " << error << '\n';
    }
    // The files are written before the targets are judged, so a run that missed some still leaves
    // its curves to look at.
    if (!svg.empty()) {
        std::ofstream(svg) << vusk::sim::PlotCurves(report);
    }
    if (!csv.empty()) {
        std::ofstream(csv) << vusk::sim::SamplesAsCsv(report);
    }
    const auto missed = vusk::sim::MissedTargets(report, fullRun, plan.online);
    for (const std::string& line : missed) {
        std::cout << "missed: " << line << '\n';
    }
    return missed.empty() && report.errors.empty() ? 0 : 1;
}
