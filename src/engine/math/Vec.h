/*
 * Small float vectors for places, sizes and directions, with the arithmetic that rectangles and
 * transforms are built on. The compound operators go through the plain ones, so both forms agree.
 * A Vec2 becomes a Vec3 without a cast, at depth 0, while the way back has to be written as XY
 * because it drops the depth.
 */
#pragma once

#include <cmath>

namespace vusk::engine {

/// A point, size or direction in design pixels, with y up.
struct Vec2 {
    float x = 0;
    float y = 0;

    // Compares exactly, without allowing for rounding, and a vector that holds a NaN does not
    // equal even itself.
    constexpr bool operator==(const Vec2&) const = default;
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator+(Vec2 other) const { return {x + other.x, y + other.y}; }
    constexpr Vec2 operator-(Vec2 other) const { return {x - other.x, y - other.y}; }
    // Multiplies axis by axis and is no dot product: (0.5, 1) * (200, 100) gives (100, 100).
    constexpr Vec2 operator*(Vec2 other) const { return {x * other.x, y * other.y}; }
    constexpr Vec2 operator*(float factor) const { return {x * factor, y * factor}; }
    constexpr Vec2 operator/(float divisor) const { return {x / divisor, y / divisor}; }
    constexpr Vec2& operator+=(Vec2 other) { return *this = *this + other; }
    constexpr Vec2& operator-=(Vec2 other) { return *this = *this - other; }
    constexpr Vec2& operator*=(float factor) { return *this = *this * factor; }

    /// Axis 0 is x, axis 1 is y.
    constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
    constexpr float operator[](int axis) const { return axis == 0 ? x : y; }

    float Length() const { return std::sqrt(x * x + y * y); }
    // (3, 4) has length 5 and gives (0.6, 0.8). The test keeps a zero vector from being divided by
    // zero, which would fill it with NaN.
    Vec2 Normalised() const { return Length() > 0 ? *this / Length() : Vec2{}; }
};

/// A position with depth. Cameras look along +z, so a greater z is further away.
struct Vec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
    constexpr Vec3(Vec2 xy, float z = 0) : x(xy.x), y(xy.y), z(z) {}

    constexpr bool operator==(const Vec3&) const = default;
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator+(Vec3 other) const { return {x + other.x, y + other.y, z + other.z}; }
    constexpr Vec3 operator-(Vec3 other) const { return {x - other.x, y - other.y, z - other.z}; }
    constexpr Vec3 operator*(float factor) const { return {x * factor, y * factor, z * factor}; }
    constexpr Vec3 operator/(float divisor) const { return {x / divisor, y / divisor, z / divisor}; }
    constexpr Vec3& operator+=(Vec3 other) { return *this = *this + other; }
    constexpr Vec3& operator-=(Vec3 other) { return *this = *this - other; }

    constexpr Vec2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalised() const { return Length() > 0 ? *this / Length() : Vec3{}; }
};

/// Four numbers, for shader properties, borders and margins.
struct Vec4 {
    // The order of the fields matters, since callers unpack them by position, as the atlas does
    // with left, top, width and height.
    float x = 0;
    float y = 0;
    float z = 0;
    float w = 0;

    constexpr bool operator==(const Vec4&) const = default;
};

} // namespace vusk::engine
