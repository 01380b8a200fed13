#pragma once

#include "platform/IExpansionFile.h"

namespace vusk::desktop {

/// Stands in for the store's delivery of the game's bulk data. On this machine the data is installed with the program,
/// so the file is there unless a test takes it away; a download then brings it after a given number of polls.
class LocalExpansionFile final : public platform::IExpansionFile {
public:
    /// `mainFile` lies in `folder`.
    LocalExpansionFile(std::string folder, std::string mainFile);

    /// As if no storage could be reached.
    void SetStorageReachable(bool isReachable) { m_isReachable = isReachable; }
    /// As if the file had not been delivered: a download brings it once it has been asked for so often.
    void SetMissing(int pollsUntilDownloaded);

    bool HasStartedDownload() const { return m_downloading; }

    std::string Folder() override { return m_isReachable ? m_folder : ""; }
    std::optional<std::string> MainFile() override;
    void StartDownload() override { m_downloading = true; }

private:
    std::string m_folder;
    std::string m_mainFile;
    int m_pollsUntilDownloaded = 0;
    bool m_isReachable = true;
    bool m_isThere = true;
    bool m_downloading = false;
};

} // namespace vusk::desktop
