#pragma once

#include <string>
#include <vector>

namespace vusk::Vorlan {

/// What is wrong with the built-in texts, each with its file and line: keys that a language lacks, that two files
/// define or that are not in upper case, and placeholders that differ between languages.
std::vector<std::string> CheckStrings();

} // namespace vusk::Vorlan
