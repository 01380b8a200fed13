/*
 * Shows a dialog of the device and brings its answer back to the game. The constructor makes a
 * listener node and gives its name to the back end as the receiver of answers. An answer reaches
 * AlertViewEventsComponent as text, is parsed there, and goes on as a number to AlertView, which
 * raises ButtonPressed.
 */
#include "vorlan/core/AlertView.h"

#include "engine/Engine.h"
#include "engine/Global.h"
#include "engine/content/Type.h"
#include "engine/scene/Node.h"
#include "vorlan/core/ZVKLog.h"

#include <charconv>

namespace vusk::Vorlan {

namespace {
struct AlertViewCount {
    int count = 0;
};
} // namespace

// The count goes up before it is used, so the first listener is "AlertViewListener_1" and no two
// in a run share a name.
AlertView::AlertView(engine::Node& parentObject)
    : m_listenerName("AlertViewListener_" + std::to_string(++engine::Global<AlertViewCount>().count)) {
    engine::Node& listener = engine::Node::Create(m_listenerName, &parentObject);
    listener.AddComponent<AlertViewEventsComponent>().SetAlertView(*this);
    auto* views = engine::FindService<platform::IAlertViews>();
    // The stub fills in when there is no service, so the other methods can call m_alertView either
    // way.
    m_alertView = views ? views->Create() : std::make_unique<AlertViewPlatform_Stub>();
    m_alertView->Initialise(m_listenerName);
}

AlertView::~AlertView() = default;

void AlertView::ShowAlways(const std::string& title, const std::string& message, const std::string& button0) {
    m_alertView->Show(title, message, button0, std::nullopt, std::nullopt, true);
}

void AlertView::Show(const std::string& title, const std::string& message, const std::string& button0,
                     const std::optional<std::string>& button1, const std::optional<std::string>& button2) {
    m_alertView->Show(title, message, button0, button1, button2, false);
}

bool AlertView::IsVisible() const {
    return m_alertView->IsVisible();
}

void AlertView::Hide() {
    m_alertView->Hide();
}

void AlertView::OnAlertResponse(int code) {
    if (code >= 0 && code <= 2) {
        ButtonPressed.Raise(code);
    } else {
        ZVKLog::Debug("Unrecognised AlertView Response Code: {0}", code);
    }
}

void AlertViewEventsComponent::Describe(engine::Type<AlertViewEventsComponent>& type) {
    type.Base<engine::Component>().Action("OnAlertResponse", &AlertViewEventsComponent::OnAlertResponse);
}

void AlertViewEventsComponent::OnAlertResponse(std::string code) {
    int value = 0;
    const char* end = code.data() + code.size();
    const auto [last, error] = std::from_chars(code.data(), end, value);
    // The whole text must be the number: for "1x" parsing stops before the end, so it is dropped,
    // as are "" and " 1".
    if (error != std::errc() || last != end || code.empty()) {
        return;
    }
    // The listener node belongs to the parent and can outlive the alert view, so the token is
    // checked before the pointer is used.
    if (m_alertView && m_alive.IsAlive()) {
        m_alertView->OnAlertResponse(value);
    }
}

} // namespace vusk::Vorlan
