#pragma once

#include "engine/scene/Component.h"

#include <memory>
#include <string>

namespace vusk::Vorlan {
class AlertView;
}

namespace vusk::Vorlan::Tessix {
class Request;
}

namespace vusk::Vorlan::Tessix::AppIntegration {

/// Answers the platform's word that this version of the game is too old with an alert that cannot be got rid of,
/// whose button opens the page where a newer one is had. However often the word comes, one alert shows.
///
/// A game gives its own texts and address by deriving from it.
class ForceUpgradeHandler : public engine::Component {
public:
    static void Describe(engine::Type<ForceUpgradeHandler>& type);

    ForceUpgradeHandler();
    ~ForceUpgradeHandler() override;

    virtual std::string Title() const { return m_title; }
    virtual void SetTitle(std::string title) { m_title = std::move(title); }
    virtual std::string Body() const { return m_body; }
    virtual void SetBody(std::string body) { m_body = std::move(body); }
    virtual std::string Button() const { return m_button; }
    virtual void SetButton(std::string button) { m_button = std::move(button); }
    virtual std::string URL() const { return m_url; }
    virtual void SetURL(std::string url) { m_url = std::move(url); }

    void HandleUpgradeError(Request& request);

    /// Null until the first old-version error.
    AlertView* GetAlertView() const { return m_alertView.get(); }

private:
    void OnButtonPressed(int index);

    std::string m_title;
    std::string m_body;
    std::string m_button;
    std::string m_url;
    std::unique_ptr<AlertView> m_alertView;
};

} // namespace vusk::Vorlan::Tessix::AppIntegration
