/*
 * Plays a delivery that MainFile itself moves on, one step for each poll after StartDownload.
 */
#include "desktop/services/LocalExpansionFile.h"

namespace vusk::desktop {

LocalExpansionFile::LocalExpansionFile(std::string folder, std::string mainFile)
    : m_folder(std::move(folder)), m_mainFile(std::move(mainFile)) {}

void LocalExpansionFile::SetMissing(int pollsUntilDownloaded) {
    m_isThere = false;
    m_pollsUntilDownloaded = pollsUntilDownloaded;
}

// Polls before the download starts are not counted. After SetMissing(2), two counted polls find
// nothing and the third finds the file, as the count is compared before it drops.
std::optional<std::string> LocalExpansionFile::MainFile() {
    if (!m_isThere && m_downloading && m_pollsUntilDownloaded-- <= 0) {
        m_isThere = true;
    }
    if (!m_isReachable || !m_isThere) {
        return std::nullopt;
    }
    return m_mainFile;
}

} // namespace vusk::desktop
