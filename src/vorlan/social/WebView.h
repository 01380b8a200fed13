#pragma once

#include "base/Event.h"
#include "base/Tracked.h"

#include <memory>
#include <string>

namespace vusk::platform {
class IWebViewPlatform;
}

namespace vusk::Vorlan {

/// A web page over the game. It is loaded hidden; its owner hears whether it loaded and when the player closed it,
/// and decides when to show or hide it. Without a web view on the device nothing ever loads.
class WebView : public Tracked {
public:
    /// The close button's picture is the device's own choice here.
    explicit WebView(const std::string& closeButtonFilename = {});
    ~WebView();

    void Show();
    void Hide();
    void Load(const std::string& url);
    void ScrollEnabled(bool enabled);

    bool Closed() const { return m_closed; }
    bool Loaded() const { return m_loaded; }
    /// The number of web views made in this run, which numbers their listeners.
    int Number() const { return m_number; }

    void OnWebViewLoaded(bool success);
    /// The owner may close it itself, as the back key does.
    void OnWebViewClosed();

    Event<bool> WebViewLoaded;
    Event<> WebViewClosed;

private:
    std::unique_ptr<platform::IWebViewPlatform> m_webview;
    int m_number = 0;
    bool m_closed = false;
    bool m_loaded = false;
};

} // namespace vusk::Vorlan
