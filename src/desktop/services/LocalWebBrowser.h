#pragma once

#include "engine/device/IFileSystem.h"
#include "platform/IWebBrowser.h"

#include <memory>
#include <string>
#include <vector>

namespace vusk::desktop {

/// Hands web addresses to the desktop's own opener, xdg-open, as its one argument and with no shell between, so that
/// nothing in an address can become a command. Only http and https addresses go out; anything else is dropped here
/// too, whatever the caller checked. Each address given is also recorded, in memory and as a line of
/// "opened-links.txt" in the data folder, where a player or a test can see what opened. A run without a window (a test,
/// a scripted run) only records.
class LocalWebBrowser final : public platform::IWebBrowser {
public:
    static constexpr const char* LOG_FILE = "opened-links.txt";
    static constexpr const char* OPENER = "xdg-open";

    LocalWebBrowser(std::shared_ptr<engine::IFileSystem> files, bool launch)
        : m_files(std::move(files)), m_launch(launch) {}

    void Open(const std::string& url) override;

    const std::vector<std::string>& Opened() const { return m_opened; }

    /// Whether the address may be handed to the opener: http or https, and no control characters.
    static bool IsWebAddress(std::string_view url);

private:
    void Record(const std::string& url);
    static void Launch(const std::string& url);

    std::shared_ptr<engine::IFileSystem> m_files;
    bool m_launch;
    std::vector<std::string> m_opened;
};

} // namespace vusk::desktop
