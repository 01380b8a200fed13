#pragma once

#include <string>
#include <vector>

namespace vusk::drive {

/// Loads all content into the running engine, waking nothing, and reads the sources that the program was built from
/// when they are there. Returns what is wrong, each problem with file and line.
std::vector<std::string> CheckContent();

} // namespace vusk::drive
