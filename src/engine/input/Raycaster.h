#pragma once

#include "engine/input/PointerEvent.h"
#include "engine/scene/Component.h"

#include <vector>

namespace vusk::engine {

/// Tells the event system what lies under the pointer, for as long as it is enabled.
class Raycaster : public Component {
public:
    /// Appends what it finds at a screen position, in any order. It must not change the scene.
    virtual void Raycast(Vec2 position, std::vector<RaycastHit>& hits) = 0;

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace vusk::engine
