#pragma once

#include "base/Enum.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// The supercharger wheel in the top bar: the running multiplier, and a call to action when a spin is to be had.
// TODO(economy/supercharger): the wheel's display is not drawn yet. It never calls to action, so IfCTA hides it.
class IVIDisplay final : public engine::Component {
public:
    VUSK_NESTED_ENUM(ShowState, Always, IfCTA, Never);

    void Show(ShowState state) { GetNode().SetActive(state == ShowState::Always); }
};

} // namespace vusk::game
