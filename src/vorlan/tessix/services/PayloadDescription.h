#pragma once

#include <cstdint>
#include <string>

namespace vusk::Vorlan::Tessix {

/// A file on a download server, attached to a platform message or a remote configuration resource.
// TODO(vorlan/tessix/services): reading it from a reply, and its text for logs.
struct PayloadDescription {
    std::string GUID;
    std::string Alias;
    /// Where the file is fetched from.
    std::string URL;
    std::string Hash;
    std::int32_t ID = 0;
    std::uint32_t Version = 0;
    std::uint32_t CRC = 0;
};

} // namespace vusk::Vorlan::Tessix
