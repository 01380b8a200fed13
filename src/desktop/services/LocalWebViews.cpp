/*
 * Fetches a page, reduces it to a title and plain text, and shows these in a window of the game.
 * Load starts a transfer and hooks Poll to the end of each frame; once the transfer is done, Poll
 * unhooks itself, keeps what ReadPage made of the reply and reports that the page has loaded. Show
 * then draws whatever the last successful load left. Results go back through Tell, which posts
 * them to the engine, so Initialise has to name the listener and its messages before there is
 * anything to hear.
 */
#include "desktop/services/LocalWebViews.h"

#include "base/Strings.h"
#include "desktop/services/LocalWebBrowser.h"
#include "engine/Engine.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scenes.h"
#include "game/social/WebViewWindow.h"
#include "platform/IHttp.h"

#include <cstring>

namespace vusk::desktop {
namespace {

// "&amp;" must come last in the table: "&amp;lt;" then ends as the text "&lt;", where an earlier
// turn would have made it "<". Each search goes on behind the letter just put in, so no result is
// undone twice within one turn.
std::string Unescape(std::string text) {
    static const std::pair<std::string_view, std::string_view> ENTITIES[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&nbsp;", " "}, {"&amp;", "&"}};
    for (const auto& [entity, letter] : ENTITIES) {
        for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + letter.size())) {
            text.replace(at, entity.size(), letter);
        }
    }
    return text;
}

/// The text between the tags, each block of blanks folded to one.
std::string Readable(std::string_view html) {
    std::string text;
    bool inTag = false;
    bool blank = false;
    for (const char letter : html) {
        if (letter == '<') {
            inTag = true;
            // A tag counts as a blank, so "<p>One</p><p>Two</p>" reads "One Two". A blank is only
            // noted here and written before the next letter, which leaves none at either end.
            blank = !text.empty();
        } else if (letter == '>') {
            inTag = false;
        } else if (!inTag) {
            if (std::isspace(static_cast<unsigned char>(letter))) {
                blank = !text.empty();
            } else {
                if (blank) {
                    text += ' ';
                    blank = false;
                }
                text += letter;
            }
        }
    }
    // Entities are undone after the tags are gone, or an escaped "&lt;b&gt;" would be dropped as a
    // tag.
    return Unescape(text);
}

// Gives what stands between the first opening tag and the closing tag after it, or nothing when
// either is missing. `open` comes without its ">" so that attributes do not matter: "<body
// class='a'>Hi</body>" gives "Hi". Both tags must be passed in lower case, since the search runs
// on a lowered copy; the result is cut from the original at the same positions.
std::string Between(std::string_view html, std::string_view open, std::string_view close) {
    const std::string lower = ToLower(std::string(html));
    const std::size_t start = lower.find(open);
    if (start == std::string::npos) {
        return {};
    }
    const std::size_t body = lower.find('>', start);
    const std::size_t end = body == std::string::npos ? std::string::npos : lower.find(close, body);
    return end == std::string::npos ? std::string() : std::string(html.substr(body + 1, end - body - 1));
}

class LocalWebView final : public platform::IWebViewPlatform, public Tracked {
public:
    explicit LocalWebView(const bool& failing) : m_failing(failing) {}
    ~LocalWebView() override {
        Hide();
        if (m_transfer) {
            m_transfer->Abort();
        }
    }

    void Initialise(const std::string& listener, const std::string& closedMessage, const std::string& loadedMessage,
                    const std::string& errorMessage) override {
        m_listener = listener;
        m_closedMessage = closedMessage;
        m_loadedMessage = loadedMessage;
        m_errorMessage = errorMessage;
    }

    void Load(const std::string& url) override {
        auto* http = engine::FindService<platform::IHttp>();
        if (m_failing || !http || !LocalWebBrowser::IsWebAddress(url)) {
            Tell(m_errorMessage,
                 m_failing ? "The stand-in for web views was told to fail" : "Only web pages load here: " + url);
            return;
        }
        m_transfer = http->Get(url);
        engine::Engine::Current().OnFrameEnded.Add(this, [this] { Poll(); });
    }

    void Show() override {
        // A second Show replaces the window instead of leaving the first one behind with nothing
        // to close it.
        Hide();
        engine::Node& node = engine::Instantiate(engine::LoadTemplate(game::WebViewWindow::TEMPLATE), nullptr);
        engine::Scenes::KeepAcrossLoads(node);
        m_window = node.GetComponent<game::WebViewWindow>();
        m_window->Show(m_title, m_text, [this] {
            Hide();
            Tell(m_closedMessage);
        });
    }

    void Hide() override {
        // The reference is cleared before the node is destroyed, so a further Hide finds nothing
        // to do.
        if (game::WebViewWindow* window = m_window.Get()) {
            m_window = nullptr;
            window->GetNode().Destroy();
        }
    }

    void ScrollEnabled(bool /*enabled*/) override {}

private:
    void Poll() {
        if (auto* http = engine::FindService<platform::IHttp>()) {
            http->Poll();
        }
        if (!m_transfer || !m_transfer->IsDone()) {
            return;
        }
        // The transfer is taken out of the member before anything is reported, so the view no
        // longer counts as loading; the local pointer keeps it alive while its text is read.
        const auto transfer = std::exchange(m_transfer, nullptr);
        engine::Engine::Current().OnFrameEnded.RemoveAll(this);
        if (!transfer->Error().empty()) {
            Tell(m_errorMessage, transfer->Error());
            return;
        }
        const auto [title, text] = LocalWebViews::ReadPage(transfer->Text());
        m_title = title;
        m_text = text;
        Tell(m_loadedMessage);
    }

    /// The device's news comes as a message to the listener's node on a later frame, as it would from outside the
    /// program; a view disposed of meanwhile hears nothing.
    void Tell(const std::string& message, const std::string& argument = {}) {
        engine::Engine::Current().Post([this, message, argument, alive = Token()] {
            // The token is tested first because m_listener is read through `this`, which may be
            // gone by the time the engine runs this.
            if (!alive.IsAlive() || m_listener.empty()) {
                return;
            }
            // The node is looked up when the message is delivered, so a listener that does not
            // exist then misses it without an error.
            if (engine::Node* listener = engine::Scenes::FindNode(m_listener)) {
                listener->SendMessage(message, argument);
            }
        });
    }

    // Refers to the flag of the LocalWebViews that made this view: SetFailing also reaches views
    // made earlier, and that object must outlive them.
    const bool& m_failing;
    std::shared_ptr<platform::IHttpTransfer> m_transfer;
    engine::Ref<game::WebViewWindow> m_window;
    std::string m_title;
    std::string m_text;
    std::string m_listener;
    std::string m_closedMessage;
    std::string m_loadedMessage;
    std::string m_errorMessage;
};

} // namespace

// A page without a complete body gives an empty text, though its title is still read.
std::pair<std::string, std::string> LocalWebViews::ReadPage(std::string_view html) {
    std::string body = Between(html, "<body", "</body>");
    // Nothing of a script or a style is text to show.
    for (const auto& [open, close] : {std::pair("<script", "</script>"), std::pair("<style", "</style>")}) {
        // Lowered anew each round, as the erasing shifts all positions behind it. In
        // "a<script>x</script>b" the tag starts at 1 and its end tag at 10, so 10 + 9 - 1 = 18
        // letters go and "ab" is left. A tag that is never closed takes the rest of the body with
        // it.
        for (std::string lower = ToLower(body); lower.find(open) != std::string::npos; lower = ToLower(body)) {
            const std::size_t start = lower.find(open);
            const std::size_t end = lower.find(close, start);
            body.erase(start, end == std::string::npos ? std::string::npos : end + std::strlen(close) - start);
        }
    }
    // The page's own heading repeats its title: the text is what follows it.
    const std::string heading = Between(body, "<h1", "</h1>");
    std::string text = Readable(body);
    const std::string title = Readable(Between(html, "<title", "</title>"));
    const std::string first = Readable(heading);
    // Both sides are compared in readable form. "<h1>News</h1><p>Hi</p>" reads "News Hi", which
    // leaves "Hi"; a heading further down stays in the text.
    if (!first.empty() && text.starts_with(first)) {
        text = text.substr(first.size());
        while (!text.empty() && text.front() == ' ') {
            text.erase(0, 1);
        }
    }
    // A page with no title of its own goes by its first main heading.
    return {title.empty() ? first : title, text};
}

std::unique_ptr<platform::IWebViewPlatform> LocalWebViews::Create() {
    return std::make_unique<LocalWebView>(m_failing);
}

} // namespace vusk::desktop
