#pragma once

#include <string>
#include <vector>

namespace vusk::engine {

/// Parses every document, and builds every scene and template without waking it. Returns what is wrong, each problem
/// with its file and line.
std::vector<std::string> CheckScenesAndTemplates();

} // namespace vusk::engine
