#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// The editor in which the player places the defence that other players attack.
class PVPDefenseSetupUI final : public engine::Component {
public:
    // TODO(pvp): there is no editor yet.
    /// Submits the defence, hides the editor and opens the PvP hub.
    void DoneClicked() {}
};

} // namespace vusk::game
