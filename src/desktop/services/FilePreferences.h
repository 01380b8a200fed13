#pragma once

#include "engine/device/IFileSystem.h"
#include "engine/device/MemoryPreferences.h"

namespace vusk::desktop {

/// Preferences in a text file that is replaced whole on every save, and once more at the end. The player is told of the
/// first failure to save after a good one, unless the disk is full.
class FilePreferences final : public engine::MemoryPreferences {
public:
    /// `files` must outlive this. A file that is there but cannot be read is set aside, the player is told, and the
    /// preferences start empty. A line that makes no sense is skipped.
    explicit FilePreferences(engine::IFileSystem& files, std::string path = "preferences.txt");
    ~FilePreferences() override;

private:
    bool Store(const Entries& entries) override;

    engine::IFileSystem& m_files;
    std::string m_path;
    bool m_isFailing = false;
};

} // namespace vusk::desktop
