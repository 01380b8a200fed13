/*
 * Joins a device web view to the game through a named listener node. The constructor puts the
 * events component on that node and gives the back end the node's name and three message names.
 * Messages then run from the component to the view, which stores the outcome and raises its event,
 * until Dispose cuts both ends.
 */
#include "vorlan/social/WebView.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"

namespace vusk::Vorlan {
namespace {

// Shared by the whole run and never counted down, so a disposed view's name is not used again: the
// first view gets WebViewListener_1, the next WebViewListener_2.
struct WebViewCount {
    int made = 0;
};

} // namespace

WebView::WebView(const std::string& /*closeButtonFilename*/)
    : m_listenerName("WebViewListener_" + std::to_string(++engine::Global<WebViewCount>().made)) {
    engine::Node& listener = engine::Node::Create(m_listenerName, nullptr);
    engine::Scenes::KeepAcrossLoads(listener);
    m_component = &listener.AddComponent<WebViewEventsComponent>();
    // The component knows its view before Initialise gives out the node's name, so a message sent
    // during that call already finds its target.
    m_component->SetWebView(this);
    auto* views = engine::FindService<platform::IWebViews>();
    m_webview = views ? views->Create() : std::make_unique<WebView_Stub>();
    m_webview->Initialise(m_listenerName, WebViewEventsComponent::WebViewClosedMessage,
                          WebViewEventsComponent::WebViewLoadedMessage, WebViewEventsComponent::WebViewErrorMessage);
}

WebView::~WebView() {
    Dispose();
}

void WebView::Dispose() {
    m_webview = nullptr;
    if (WebViewEventsComponent* component = m_component.Get()) {
        // A message that still reaches the component before the node is gone finds no view and is
        // dropped.
        component->SetWebView(nullptr);
        component->GetNode().Destroy();
    }
    m_component = nullptr;
    m_listenerName.clear();
}

void WebView::Show() {
    m_closed = false;
    if (m_webview) {
        m_webview->Show();
    }
}

void WebView::Hide() {
    if (m_webview) {
        m_webview->Hide();
    }
}

void WebView::Load(const std::string& url) {
    if (m_webview) {
        m_webview->Load(url);
    }
}

void WebView::ScrollEnabled(bool enabled) {
    if (m_webview) {
        m_webview->ScrollEnabled(enabled);
    }
}

void WebView::OnWebViewLoaded(bool success) {
    // Stored before the event is raised, so a handler that asks Loaded() gets the new outcome.
    m_loaded = success;
    WebViewLoaded.Raise(success);
}

void WebView::OnWebViewClosed() {
    m_closed = true;
    WebViewClosed.Raise();
}

void WebViewEventsComponent::Describe(engine::Type<WebViewEventsComponent>& type) {
    type.Base<engine::Component>()
        .Action(WebViewLoadedMessage, &WebViewEventsComponent::OnWebViewLoaded)
        .Action(WebViewErrorMessage, &WebViewEventsComponent::OnWebViewError)
        .Action(WebViewClosedMessage, &WebViewEventsComponent::OnWebViewClosed);
}

void WebViewEventsComponent::SetWebView(WebView* webView) {
    m_webView = webView;
    // The token is taken together with the raw pointer, so GetWebView can tell that the view has
    // died without following the pointer.
    m_alive = webView ? webView->Token() : LifeToken();
}

void WebViewEventsComponent::OnWebViewLoaded() {
    if (WebView* view = GetWebView()) {
        view->OnWebViewLoaded(true);
    }
}

void WebViewEventsComponent::OnWebViewError(std::string /*errorMessage*/) {
    if (WebView* view = GetWebView()) {
        view->OnWebViewLoaded(false);
    }
}

void WebViewEventsComponent::OnWebViewClosed() {
    if (WebView* view = GetWebView()) {
        view->OnWebViewClosed();
    }
}

} // namespace vusk::Vorlan
