#pragma once

#include "base/Bytes.h"

#include <filesystem>
#include <string>

namespace vusk::server {

/// A file of remote configuration that the game downloads in place of what it has built in: a ZIP archive of
/// content files (docs/online.md describes both kinds).
struct ConfigBundle {
    std::string name;
    Bytes archive;
    /// Of the whole archive, which the game checks before it opens it.
    std::uint32_t crc = 0;
    /// SHA-256 of the archive in hexadecimal: it tells one build of the bundle from another.
    std::string digest;
};

/// The game's tables: every YAML file below content/data, at the archive's top under its own name.
/// Throws std::runtime_error when two tables share a name or the folder cannot be read.
ConfigBundle BuildBalancingBundle(const std::filesystem::path& content);

/// The game's texts: every strings/FEATURE/LANGUAGE.yaml below content, at the same path in the archive.
ConfigBundle BuildLocalisationBundle(const std::filesystem::path& content);

/// Changes whenever a file that the bundles are built from is added, removed or changed. It reads the files but packs
/// nothing, so it is cheap enough to ask before each listing of the configuration.
std::string ContentFingerprint(const std::filesystem::path& content);

} // namespace vusk::server
