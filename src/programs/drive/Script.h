#pragma once

#include <iosfwd>
#include <string_view>

namespace vusk::drive {

class Driver;

/// Runs a play script line by line, as docs/play-scripts.md describes it, and leaves the game running. At the first
/// line that fails it throws Failure, beginning with `name` and the line's number.
void RunScript(Driver& driver, std::istream& script, std::string_view name, std::ostream& out);

} // namespace vusk::drive
