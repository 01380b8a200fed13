#pragma once

#include "platform/IWebView.h"

#include <string>

namespace vusk::desktop {

/// Stands in for the device's web views with a window drawn in the game (game::WebViewWindow): the page is fetched
/// over the game's own HTTP, and its title and text are shown, with no script and nothing else of it run. Only http
/// and https addresses load. Told to fail, every load fails.
class LocalWebViews final : public platform::IWebViews {
public:
    std::unique_ptr<platform::IWebViewPlatform> Create() override;

    void SetFailing(bool failing) { m_failing = failing; }

    /// The page's title and its readable text: tags dropped, entities of the common kind undone, blanks folded.
    static std::pair<std::string, std::string> ReadPage(std::string_view html);

private:
    bool m_failing = false;
};

} // namespace vusk::desktop
