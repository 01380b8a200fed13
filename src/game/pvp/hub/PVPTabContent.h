#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace vusk::game {

/// The base of every page and tab of the PvP hub and of the event hub: a container that shows and hides, and hooks
/// that the hub calls as the content is set up, shown, refreshed and hidden.
class PVPTabContent : public engine::Component {
public:
    static void Describe(engine::Type<PVPTabContent>& type);

    virtual void Populate() {}
    /// Once, when the hub wakes.
    virtual void Initialise() {}
    virtual void OnFocusingTab() {}
    virtual void OnUnFocusingTab() {}
    /// Shows or hides the container; a subclass may follow the change.
    virtual void ToggleVisiblity(bool visible);
    /// Whenever the hub shows the content again or asks it to bring itself up to date.
    virtual void RefreshTabContent() {}

    /// The container is active in the scene.
    bool IsVisible() const;
    void Show();
    void Hide();

protected:
    /// A content that goes while it is shown loses its focus first.
    void OnDestroy() override;

    engine::Ref<engine::Node> m_contentContainer;
};

} // namespace vusk::game
