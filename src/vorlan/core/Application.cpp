/*
 * Compares dotted version numbers with the running game's and opens web addresses. OnCreate splits
 * the device's version string once, and CompareApplicationVersion walks those parts from the left
 * until one of them decides.
 */
#include "vorlan/core/Application.h"

#include "base/Culture.h"
#include "base/Numbers.h"
#include "base/Strings.h"
#include "engine/Engine.h"
#include "engine/content/Type.h"
#include "platform/IWebBrowser.h"
#include "vorlan/core/Parameters.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {

void Application::Describe(engine::Type<Application>& type) {
    type.Base<Component>();
}

void Application::OnCreate() {
    m_cachedAppVersion = Split(Parameters::Device().appVersion, '.');
}

int Application::CompareApplicationVersion(std::string_view version) const {
    const std::vector<std::string> given = Split(version, '.');
    // The longer version sets the number of rounds and the shorter is filled up with "0", so 2.3
    // equals 2.3.0.
    const std::size_t parts = std::max(given.size(), m_cachedAppVersion.size());
    for (std::size_t index = 0; index < parts; ++index) {
        const std::string_view running =
            index < m_cachedAppVersion.size() ? std::string_view(m_cachedAppVersion[index]) : "0";
        const std::string_view wanted = index < given.size() ? std::string_view(given[index]) : "0";
        // Numbers are compared by value, so a running 2.10 is newer than 2.9. The wanted part
        // picks the kind of comparison: if it is a number, a running part that is none counts as
        // 0.
        if (const std::optional<int> wantedNumber = ParseInt(wanted)) {
            const int runningNumber = ParseInt(running).value_or(0);
            if (runningNumber != *wantedNumber) {
                return runningNumber > *wantedNumber ? 1 : -1;
            }
        } else if (const int order = Culture::Device().Compare(running, wanted); order != 0) {
            return order > 0 ? 1 : -1;
        }
    }
    return 0;
}

void Application::OpenURL(const std::string& url) {
    if (!url.starts_with("https://") && !url.starts_with("http://")) {
        ZVKLog::Warning("Refused to open an address that is not on the web");
        return;
    }
    ZVKLog::Info("Opening {0}", url);
    if (auto* browser = engine::FindService<platform::IWebBrowser>()) {
        browser->Open(url);
    }
}

} // namespace vusk::Vorlan
