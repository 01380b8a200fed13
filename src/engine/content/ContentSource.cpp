/*
 * Reads and lists files by relative path, from a disk folder, from memory, or from another source
 * with some folders left out. MemoryContent and ContentWithoutFolders pass calls on to the source
 * behind them, so sources can be stacked. A file that is not there comes back as nullopt, not as
 * an exception.
 */
#include "engine/content/ContentSource.h"

#include <filesystem>
#include <fstream>

namespace vusk::engine {

namespace fs = std::filesystem;

std::optional<std::string> FolderContent::Read(std::string_view path) const {
    const fs::path relative(path);
    // Any ".." part is refused, even in "a/../b", which would stay inside the root.
    if (relative.is_absolute() || std::find(relative.begin(), relative.end(), "..") != relative.end()) {
        return std::nullopt;
    }
    std::error_code error;
    const auto size = fs::file_size(m_root / relative, error);
    if (error) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    std::ifstream file(m_root / relative, std::ios::binary);
    // Fails when the file cannot be opened or is now shorter than the size just taken; an empty
    // file gives an empty string.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(size))) {
        return std::nullopt;
    }
    return bytes;
}

std::vector<std::string> FolderContent::List(std::string_view folder) const {
    std::vector<std::string> paths;
    std::error_code missingFolder;
    // With the error code, a folder that does not exist gives an empty list and no exception.
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(m_root) / folder, missingFolder)) {
        if (entry.is_regular_file()) {
            paths.push_back(entry.path().lexically_relative(m_root));
        }
    }
    std::ranges::sort(paths);
    return paths;
}

std::optional<std::string> MemoryContent::Read(std::string_view path) const {
    if (const auto file = m_files.find(path); file != m_files.end()) {
        return file->second;
    }
    return m_behind ? m_behind->Read(path) : std::nullopt;
}

std::vector<std::string> MemoryContent::List(std::string_view folder) const {
    std::vector<std::string> paths = m_behind ? m_behind->List(folder) : std::vector<std::string>();
    for (const auto& [path, bytes] : m_files) {
        // The slash keeps "art" from matching "artwork/a.png".
        if (folder.empty() || path.starts_with(std::string(folder) + "/")) {
            paths.push_back(path);
        }
    }
    std::ranges::sort(paths);
    // A path held both here and behind is in the list twice, and std::unique drops only
    // neighbours, so the sort must come first.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

bool ContentWithoutFolders::IsHidden(std::string_view path) const {
    const fs::path relative(path);
    // The last part is the file itself, which may share the folders' name.
    for (auto part = relative.begin(); part != relative.end() && std::next(part) != relative.end(); ++part) {
        if (*part == m_folderName) {
            return true;
        }
    }
    return false;
}

std::optional<std::string> ContentWithoutFolders::Read(std::string_view path) const {
    return IsHidden(path) ? std::nullopt : m_behind->Read(path);
}

std::vector<std::string> ContentWithoutFolders::List(std::string_view folder) const {
    std::vector<std::string> paths = m_behind->List(folder);
    std::erase_if(paths, [this](const std::string& path) { return IsHidden(path); });
    return paths;
}

} // namespace vusk::engine
