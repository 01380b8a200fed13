#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Scalar.h"
#include "engine/math/Vec.h"

namespace vusk::engine {

/// Scales, turns and moves within the plane. Depth is only ever shifted, since everything we draw is flat.
struct Transform {
    Vec2 xAxis{1, 0};
    Vec2 yAxis{0, 1};
    Vec3 origin;

    /// `degrees` count anticlockwise.
    static Transform From(Vec3 position, float degrees, Vec2 scale) {
        if (degrees == 0) {
            return {{scale.x, 0}, {0, scale.y}, position};
        }
        const float sine = std::sin(degrees * DEGREES_TO_RADIANS);
        const float cosine = std::cos(degrees * DEGREES_TO_RADIANS);
        return {Vec2{cosine, sine} * scale.x, Vec2{-sine, cosine} * scale.y, position};
    }

    constexpr Vec2 Direction(Vec2 local) const { return xAxis * local.x + yAxis * local.y; }
    constexpr Vec3 Point(Vec3 local) const { return origin + Vec3(Direction(local.XY()), local.z); }

    /// The upright rectangle around the transformed one.
    Rect Bounds(const Rect& local) const {
        const Vec2 size = local.Size();
        return Rect::FromCentre(Point(local.Centre()).XY(), {std::abs(xAxis.x * size.x) + std::abs(yAxis.x * size.y),
                                                             std::abs(xAxis.y * size.x) + std::abs(yAxis.y * size.y)});
    }

    /// Applies `inner` first, then this.
    constexpr Transform operator*(const Transform& inner) const {
        return {Direction(inner.xAxis), Direction(inner.yAxis), Point(inner.origin)};
    }

    constexpr float Determinant() const { return xAxis.x * yAxis.y - xAxis.y * yAxis.x; }

    /// A transform that is scaled to nothing has no inverse; the result then maps every point to the origin.
    constexpr Transform Inverse() const {
        const float factor = Determinant() == 0 ? 0 : 1 / Determinant();
        Transform inverse{Vec2{yAxis.y, -xAxis.y} * factor, Vec2{-yAxis.x, xAxis.x} * factor, {}};
        inverse.origin = -inverse.Point(origin);
        return inverse;
    }

    constexpr bool operator==(const Transform&) const = default;
};

} // namespace vusk::engine
