#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::bake {

using Path = std::filesystem::path;

/// Throws a BakeError when the file cannot be read.
std::string ReadFile(const Path& file);

/// Makes the folders on the way and replaces the file in one step, so that no reader sees half of it.
void WriteFile(const Path& file, std::string_view bytes);

/// The files in and below a folder that have this extension (".svg"), sorted. A missing folder has none.
std::vector<Path> FindFiles(const Path& folder, std::string_view extension);

} // namespace vusk::bake
