#pragma once

#include "base/JsonValue.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vusk::Vorlan::Tessix {

/// A file on a download server that a message or a remote configuration resource carries, such as a bundle of
/// tables. Which file it is, is told by `Version` and `CRC`; the `URL` only says where to fetch it.
struct PayloadDescription {
    std::string GUID;
    std::string Alias;
    std::string URL;
    std::string Hash;
    std::int32_t ID = 0;
    std::uint32_t Version = 0;
    std::uint32_t CRC = 0;

    /// Needs all seven members, each of its kind; null otherwise.
    static std::shared_ptr<PayloadDescription> CreateFromDataTree(const JsonObject& dataTree);
    static std::shared_ptr<PayloadDescription> CreateFromDataTree(const JsonValue& dataTree);
    JsonObject ToDataTree() const;
    std::string ToString() const;
};

} // namespace vusk::Vorlan::Tessix
