#pragma once

#include "engine/device/IFileSystem.h"
#include "platform/IWebBrowser.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::desktop {

/// Stands in for the device's browser: it starts no program and no shell, but records each address it is given, in
/// memory and as a line of "opened-links.txt" in the data folder, where a player or a test can see what opened.
class LocalWebBrowser final : public platform::IWebBrowser {
public:
    static constexpr const char* LOG_FILE = "opened-links.txt";

    explicit LocalWebBrowser(std::shared_ptr<engine::IFileSystem> files) : m_files(std::move(files)) {}

    void Open(const std::string& url) override;

    const std::vector<std::string>& Opened() const { return m_opened; }

private:
    std::shared_ptr<engine::IFileSystem> m_files;
    std::vector<std::string> m_opened;
};

} // namespace vusk::desktop
