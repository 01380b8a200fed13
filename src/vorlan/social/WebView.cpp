#include "vorlan/social/WebView.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "platform/IWebView.h"

namespace vusk::Vorlan {
namespace {

struct WebViewCount {
    int made = 0;
};

} // namespace

WebView::WebView(const std::string& /*closeButtonFilename*/) : m_number(++engine::Global<WebViewCount>().made) {
    if (auto* views = engine::FindService<platform::IWebViews>()) {
        m_webview = views->Create();
        m_webview->OnLoaded.Add(this, [this](bool success) { OnWebViewLoaded(success); });
        m_webview->OnClosed.Add(this, [this] { OnWebViewClosed(); });
    }
}

WebView::~WebView() = default;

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
    m_loaded = success;
    WebViewLoaded.Raise(success);
}

void WebView::OnWebViewClosed() {
    m_closed = true;
    WebViewClosed.Raise();
}

} // namespace vusk::Vorlan
