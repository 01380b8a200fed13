/*
 * Checks, records and launches web addresses. Open runs the three steps in that order, so an
 * address that fails the check leaves no trace in the list or the file, while one whose launch
 * fails is recorded all the same. A log file that cannot be written costs only a log message, and
 * the launch still follows.
 */
#include "desktop/services/LocalWebBrowser.h"

#include "base/Strings.h"
#include "engine/Diagnostics.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace vusk::desktop {

bool LocalWebBrowser::IsWebAddress(std::string_view url) {
    const std::string lower = ToLower(std::string(url.substr(0, 8)));
    if (!lower.starts_with("https://") && !lower.starts_with("http://")) {
        return false;
    }
    // Letters are taken as unsigned, or the bytes of UTF-8 text could count as negative and be
    // refused.
    return std::ranges::none_of(url, [](unsigned char letter) { return letter < 0x20 || letter == 0x7f; });
}

void LocalWebBrowser::Open(const std::string& url) {
    if (!IsWebAddress(url)) {
        engine::LogInfo("Refused to open an address that is not on the web");
        return;
    }
    Record(url);
    if (m_launch) {
        Launch(url);
    }
}

void LocalWebBrowser::Record(const std::string& url) {
    m_opened.push_back(url);
    if (!m_files) {
        return;
    }
    const std::string line = url + '\n';
    try {
        m_files->OpenForAppend(LOG_FILE)->Append(
            std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    } catch (const engine::FileError& error) {
        engine::LogInfo(error.what());
    }
}

void LocalWebBrowser::Launch(const std::string& url) {
    std::string program = OPENER;
    std::string argument = url;
    char* arguments[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp returns its error number rather than setting errno.
    if (const int failure = posix_spawnp(&child, OPENER, nullptr, nullptr, arguments, environ); failure != 0) {
        engine::LogInfo(std::string("The desktop has no opener for web pages: ") + std::strerror(failure));
        return;
    }
    // The opener hands the page to the browser and ends; reap it off the frame so that no zombie is left.
    std::thread([child] {
        int status = 0;
        while (waitpid(child, &status, 0) == -1 && errno == EINTR) {
        }
    }).detach();
}

} // namespace vusk::desktop
