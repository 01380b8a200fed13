#pragma once

#include "engine/input/Raycaster.h"

namespace vusk::game {

/// Lets the pointer hit the hit areas below its canvas, ranked as they are drawn. While the registry lists overrides,
/// only those are found. A HitArea adds one to its sorting canvas when it has none, so content need not name it.
class HitAreaRaycaster final : public engine::Raycaster {
public:
    void Raycast(engine::Vec2 position, std::vector<engine::RaycastHit>& hits) override;
};

} // namespace vusk::game
