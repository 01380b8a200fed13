#pragma once

#include "engine/input/Raycaster.h"

namespace vusk::engine {

class Canvas;

/// A component that can keep the pointer from its node and all below it.
class IRaycastFilter {
public:
    virtual ~IRaycastFilter() = default;
    virtual bool AcceptsPoint(Vec2 screenPosition, const Camera* camera) const = 0;
};

/// Whether the filters and canvas groups at and above a node, up to its sorting canvas, let the pointer through.
bool PassesRaycastFilters(const Node& node, Vec2 screenPosition, const Camera* camera);

/// The hit for a rectangle under a canvas, ranked as it is drawn.
RaycastHit MakeCanvasHit(Node& node, Canvas& canvas);

/// Lets the pointer hit the graphics of its node's canvas that are raycast targets. A nested canvas that overrides
/// sorting needs one of its own.
class GraphicRaycaster : public Raycaster {
public:
    void Raycast(Vec2 position, std::vector<RaycastHit>& hits) override;
};

} // namespace vusk::engine
