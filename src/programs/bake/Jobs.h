#pragma once

#include <functional>
#include <span>
#include <string_view>

namespace vusk::bake {

using Job = std::function<void()>;

/// Runs the jobs on all cores and shows "Baking TITLE: 12/80" meanwhile. A job that throws does not stop the others;
/// once all have ended, one exception reports every failure, a line each.
void RunJobs(std::string_view title, std::span<const Job> jobs);

} // namespace vusk::bake
