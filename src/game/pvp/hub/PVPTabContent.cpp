/*
 * Shows and hides a tab's container and calls the focus hooks when that changes its visibility.
 * The container's active state is the sole record of being shown, so no separate flag can drift
 * from it.
 */
#include "game/pvp/hub/PVPTabContent.h"

#include "engine/content/Type.h"
#include "game/ui/widgets/UIExtensions.h"

namespace vusk::game {

void PVPTabContent::Describe(engine::Type<PVPTabContent>& type) {
    type.Field("contentContainer", &PVPTabContent::m_contentContainer);
}

void PVPTabContent::ToggleVisiblity(bool visible) {
    UIExtensions::SetVisible(m_contentContainer, visible);
}

bool PVPTabContent::IsVisible() const {
    const engine::Node* container = m_contentContainer.Get();
    return container && container->IsActive();
}

void PVPTabContent::Show() {
    if (!IsVisible()) {
        ToggleVisiblity(true);
        OnFocusingTab();
    }
}

// The container is already hidden when the hook runs.
void PVPTabContent::Hide() {
    if (IsVisible()) {
        ToggleVisiblity(false);
        OnUnFocusingTab();
    }
}

void PVPTabContent::OnDestroy() {
    if (IsVisible()) {
        OnUnFocusingTab();
    }
}

} // namespace vusk::game
