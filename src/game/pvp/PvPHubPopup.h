#pragma once

#include "game/ui/Popup.h"

namespace vusk::game {

/// The section from which the player attacks other dungeons, page by page. The event hub derives from it.
class PvPHubPopup : public Popup {
public:
    VUSK_NESTED_ENUM(PageType, Main, AttackerPicker);

    // TODO(pvp): the hub has no pages yet.
    PageType CurrentPageType() const { return PageType::Main; }
};

} // namespace vusk::game
