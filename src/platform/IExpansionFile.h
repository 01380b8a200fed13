#pragma once

#include <optional>
#include <string>

namespace vusk::platform {

/// The bulk of the game's data, which a store may deliver apart from the program.
class IExpansionFile {
public:
    virtual ~IExpansionFile() = default;

    /// Where the file belongs. Empty when that storage cannot be reached.
    virtual std::string Folder() = 0;

    /// Nothing until the whole file is there.
    virtual std::optional<std::string> MainFile() = 0;

    virtual void StartDownload() = 0;
};

} // namespace vusk::platform
