#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vec.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// An upright box in the world, with depth.
struct CharacterBox {
    engine::Vec3 min;
    engine::Vec3 max;

    bool Contains(engine::Vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
};

/// The box that a figure fills, set in its template in the figure's own space: taps hit it, and bars and numbers are
/// placed by it. Every answer reads where the figure stands now; a mirrored figure has a negative width.
class CharacterBounds final : public engine::Component {
public:
    static void Describe(engine::Type<CharacterBounds>& type);

    engine::Vec2 WorldMin() const { return WorldMin3d().XY(); }
    engine::Vec2 WorldMax() const { return WorldMax3d().XY(); }
    engine::Vec3 WorldMin3d() const;
    engine::Vec3 WorldMax3d() const;

    float GetWidth() const { return WorldMax().x - WorldMin().x; }
    float GetHeight() const { return WorldMax().y - WorldMin().y; }
    CharacterBox GetBounds() const;

    /// From the figure to its side that faces the end of a walk from `start` to `end`.
    float OffsetOfEdgeClosestToEnd(engine::Vec3 start, engine::Vec3 end) const;

    engine::Vec2 BoundsMin() const { return m_boundsMin; }
    engine::Vec2 BoundsMax() const { return m_boundsMax; }

private:
    engine::Vec2 m_boundsMin{-100, 0};
    engine::Vec2 m_boundsMax{100, 100};
};

} // namespace vusk::game
