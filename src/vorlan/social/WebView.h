#pragma once

#include "base/Event.h"
#include "base/Tracked.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "platform/IWebView.h"

#include <memory>
#include <string>

namespace vusk::engine {
class Node;
}

namespace vusk::Vorlan {

class WebViewEventsComponent;

/// A web page over the game. It is loaded hidden; its owner hears whether it loaded and when the player closed it,
/// and decides when to show or hide it. The device tells of the page by messages to a listener node of its own,
/// "WebViewListener_N", N counting the web views of the run. Without a web view on the device nothing ever loads.
class WebView : public Tracked {
public:
    /// The close button's picture is the device's own choice here.
    explicit WebView(const std::string& closeButtonFilename = {});
    /// Disposes of it, if its owner has not.
    ~WebView();

    void Show();
    void Hide();
    void Load(const std::string& url);
    void ScrollEnabled(bool enabled);
    /// Ends the device's view and takes the listener node away; nothing is heard after.
    void Dispose();

    bool Closed() const { return m_closed; }
    bool Loaded() const { return m_loaded; }
    /// The name of the node that hears the device; empty once disposed.
    const std::string& ListenerName() const { return m_listenerName; }

    void OnWebViewLoaded(bool success);
    /// The owner may close it itself, as the back key does.
    void OnWebViewClosed();

    Event<bool> WebViewLoaded;
    Event<> WebViewClosed;

private:
    std::unique_ptr<platform::IWebViewPlatform> m_webview;
    std::string m_listenerName;
    engine::Ref<WebViewEventsComponent> m_component;
    bool m_closed = false;
    bool m_loaded = false;
};

/// The back end where the device has no web views: nothing loads, and nothing is ever heard.
class WebView_Stub final : public platform::IWebViewPlatform {
public:
    void Initialise(const std::string& /*listener*/, const std::string& /*closedMessage*/,
                    const std::string& /*loadedMessage*/, const std::string& /*errorMessage*/) override {}
    void Show() override {}
    void Hide() override {}
    void Load(const std::string& /*url*/) override {}
    void ScrollEnabled(bool /*enabled*/) override {}
};

/// Sits on a web view's listener node and hands the device's messages to that web view.
class WebViewEventsComponent final : public engine::Component {
public:
    static constexpr const char* WebViewLoadedMessage = "OnWebViewLoaded";
    static constexpr const char* WebViewErrorMessage = "OnWebViewError";
    static constexpr const char* WebViewClosedMessage = "OnWebViewClosed";

    static void Describe(engine::Type<WebViewEventsComponent>& type);

    WebView* GetWebView() const { return m_alive.IsAlive() ? m_webView : nullptr; }
    void SetWebView(WebView* webView);

    void OnWebViewLoaded();
    /// The reason is not kept.
    void OnWebViewError(std::string errorMessage);
    void OnWebViewClosed();

private:
    WebView* m_webView = nullptr;
    LifeToken m_alive;
};

} // namespace vusk::Vorlan
