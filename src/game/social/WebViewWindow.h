#pragma once

#include "engine/scene/Component.h"

#include <functional>
#include <string>

namespace vusk::Vorlan {
class SmartText;
}

namespace vusk::game {

/// A web page drawn in the game's window in place of the device's own view of it: its title and its text, above the
/// game, with a close button and a line saying that it stands in.
class WebViewWindow final : public engine::Component {
public:
    static constexpr const char* TEMPLATE = "social/WebViewWindow";

    static void Describe(engine::Type<WebViewWindow>& type);

    void Show(const std::string& title, const std::string& text, std::function<void()> onClose);
    void Close();

private:
    engine::Ref<Vorlan::SmartText> m_title;
    engine::Ref<Vorlan::SmartText> m_text;
    std::function<void()> m_onClose;
};

} // namespace vusk::game
