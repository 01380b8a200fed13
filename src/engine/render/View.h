#pragma once

#include "engine/math/Rect.h"

#include <array>
#include <cstdint>

namespace vusk::engine {

class Camera;

/// What one pass of drawing looks at. Views never turn: they look along +z, so at each depth they see a rectangle.
struct View {
    /// The pass after all cameras, whose world units are screen pixels.
    static View Overlay();

    /// Zero for a number that is no layer.
    static std::uint32_t MaskOf(int layer) { return layer >= 0 && layer < 32 ? 1U << layer : 0; }

    bool SeesLayer(int layer) const { return (layerMask & MaskOf(layer)) != 0; }
    bool SeesDepth(float z) const { return z - position.z >= nearDistance && z - position.z <= farDistance; }

    Rect VisibleAt(float z) const {
        return Rect::FromCentre(position.XY(), isPerspective ? size * (z - position.z) : size);
    }

    bool Sees(const Rect& worldArea, float z) const { return SeesDepth(z) && VisibleAt(z).Overlaps(worldArea); }

    /// Viewport coordinates run from (0, 0) at the bottom left of what is seen to (1, 1).
    Vec2 WorldToViewport(Vec3 point) const;
    Vec3 ViewportToWorld(Vec2 point, float z) const;

    /// From viewport coordinates to fractions of the whole target.
    Vec2 ViewportToTarget(Vec2 point) const { return viewport.min + point * viewport.Size(); }

    /// Column by column.
    std::array<float, 16> WorldToClip() const;

    /// Null in the overlay.
    const Camera* camera = nullptr;
    Vec3 position;
    /// Of what is seen; in perspective, at a distance of 1.
    Vec2 size;
    bool isPerspective = false;
    float nearDistance = 0;
    float farDistance = 0;
    std::uint32_t layerMask = UINT32_MAX;
    /// The part of the target that is drawn into, in fractions of it.
    Rect viewport{{0, 0}, {1, 1}};
};

} // namespace vusk::engine
