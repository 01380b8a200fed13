/*
 * Shows an alert that is built on the first old-version error and kept for later ones, and opens
 * the upgrade address when its button is pressed.
 */
#include "vorlan/tessix/ForceUpgradeHandler.h"

#include "engine/content/Type.h"
#include "vorlan/core/AlertView.h"
#include "vorlan/core/Application.h"

namespace vusk::Vorlan::Tessix::AppIntegration {

void ForceUpgradeHandler::Describe(engine::Type<ForceUpgradeHandler>& type) {
    type.Base<engine::Component>()
        .Field("title", &ForceUpgradeHandler::m_title)
        .Field("body", &ForceUpgradeHandler::m_body)
        .Field("button", &ForceUpgradeHandler::m_button)
        .Field("url", &ForceUpgradeHandler::m_url);
}

// Defined here because the unique_ptr member needs the complete AlertView, which the header only
// declares.
ForceUpgradeHandler::ForceUpgradeHandler() = default;
ForceUpgradeHandler::~ForceUpgradeHandler() = default;

void ForceUpgradeHandler::HandleUpgradeError(Request& /*request*/) {
    if (!m_alertView) {
        m_alertView = std::make_unique<AlertView>(GetNode());
        m_alertView->ButtonPressed.Add(this, &ForceUpgradeHandler::OnButtonPressed);
    }
    // A repeat while the alert is up changes nothing, not even texts that were set in the
    // meantime.
    if (m_alertView->IsVisible()) {
        return;
    }
    m_alertView->ShowAlways(Title(), Body(), Button());
}

void ForceUpgradeHandler::OnButtonPressed(int /*index*/) {
    // The alert stays: a game that is too old has nothing else to offer.
    Application::OpenURL(URL());
}

} // namespace vusk::Vorlan::Tessix::AppIntegration
