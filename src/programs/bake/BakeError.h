#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

namespace vusk::bake {

/// A fault in a file that is being baked. Its text reads like a compiler's, so that an editor can jump to the place.
class BakeError : public std::runtime_error {
public:
    BakeError(const std::filesystem::path& file, const std::string& message)
        : std::runtime_error(file.string() + ": " + message) {}
    BakeError(const std::filesystem::path& file, long line, const std::string& message)
        : std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + message) {}
};

} // namespace vusk::bake
