#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"
#include "game/ui/PopupType.h"

namespace vusk::game {

/// Opens and closes screens, sections and popups.
class SceneTransitionManager final : public engine::Component {
public:
    // TODO(ui): nothing opens yet.
    PopupType CurrentPopupType() const { return PopupType::None; }
    PopupType CurrentPopupOrSectionType() const { return PopupType::None; }

    Event<PopupType> OnPopupShown;
    Event<PopupType> OnPopupClosed;
    Event<PopupType> OnSectionEntered;
    Event<PopupType> OnSectionExited;
};

} // namespace vusk::game
