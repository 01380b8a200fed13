#pragma once

#include <string>

namespace vusk::desktop {

/// Where the game's content lies: in share/vusk beside the folder of the running program. An installation has it
/// there, and the build tree has links there.
struct ContentFolders {
    /// Throws std::runtime_error, naming the place, when the written or the baked content is not there.
    static ContentFolders Find();

    std::string content;
    std::string baked;
};

} // namespace vusk::desktop
