/*
 * Keeps a folder in step with one bake: Write notes the path of each file, even when its bytes
 * were already there, and RemoveStale deletes the regular files whose paths were not noted.
 */
#include "programs/bake/OutputFolder.h"

namespace vusk::bake {

void OutputFolder::Write(const Path& name, std::string_view bytes) {
    const Path file = m_folder / name;
    if (!std::filesystem::exists(file) || ReadFile(file) != bytes) {
        WriteFile(file, bytes);
    }
    m_written.insert(file);
}

void OutputFolder::RemoveStale() const {
    // Iterating over a missing folder would throw.
    if (!std::filesystem::exists(m_folder)) {
        return;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_folder)) {
        if (entry.is_regular_file() && !m_written.contains(entry.path())) {
            std::filesystem::remove(entry.path());
        }
    }
}

} // namespace vusk::bake
