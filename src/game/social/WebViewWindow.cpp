/*
 * Fills a title and a text into the window and reports its closing to the owner through a
 * callback.
 */
#include "game/social/WebViewWindow.h"

#include "engine/content/Type.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void WebViewWindow::Describe(engine::Type<WebViewWindow>& type) {
    type.Base<engine::Component>()
        .Field("title", &WebViewWindow::m_title)
        .Field("text", &WebViewWindow::m_text)
        .Action("Close", &WebViewWindow::Close);
}

void WebViewWindow::Show(const std::string& title, const std::string& text, std::function<void()> onClose) {
    m_onClose = std::move(onClose);
    if (m_title) {
        m_title->SetText(title);
    }
    if (m_text) {
        m_text->SetText(text);
    }
}

void WebViewWindow::Close() {
    // The owner hears of it and takes the window down.
    if (const auto onClose = m_onClose) {
        // Called through a local copy, so the callback outlives the window if the owner destroys
        // it during the call.
        onClose();
    }
}

} // namespace vusk::game
