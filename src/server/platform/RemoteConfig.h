#pragma once

#include "base/JsonValue.h"
#include "server/sql/Database.h"

#include <optional>
#include <string>
#include <vector>

namespace vusk::server {

/// One build of a bundle, as the store numbers it: the same archive always has the same version, and each new
/// archive of a name the next one.
struct PublishedPayload {
    std::string name;
    std::int64_t version = 0;
    std::uint32_t crc = 0;
    std::string digest;
};

/// A resource of the remote configuration as the server lists it.
struct ConfigResource {
    std::string name;
    std::string version;
    JsonObject keyValues;
    std::optional<PublishedPayload> payload;
};

/// Every resource that the game is to hold: those with key values in content/online/app-config.json, then the
/// tables bundle and the texts bundle built from `contentDir`. A bundle whose content changed is built again and
/// published under the next version. Throws std::runtime_error when the content cannot be read.
std::vector<ConfigResource> CurrentResources(sql::Connection& connection, const std::string& contentDir);

/// The archive of one published build, or nothing.
std::optional<Bytes> PayloadArchive(sql::Connection& connection, std::string_view name, std::int64_t version);

/// The path at which a build is downloaded. Its file name is the bundle's, which the game's cache goes by.
std::string PayloadPath(const PublishedPayload& payload);

} // namespace vusk::server
