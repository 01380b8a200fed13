#pragma once

#include "programs/sim/Simulation.h"

#include <string>

namespace vusk::sim {

/// The curves of a run as an SVG picture: gold, income, rooms owned and the highest location, one panel each,
/// against time on a logarithmic axis so that the first minutes and the last weeks both show.
std::string PlotCurves(const Report& report);

/// The same samples as comma-separated columns, with a header line.
std::string SamplesAsCsv(const Report& report);

} // namespace vusk::sim
