#pragma once

#include <algorithm>
#include <cmath>

namespace vusk::engine {

constexpr float PI = 3.14159265358979f;
constexpr float DEGREES_TO_RADIANS = PI / 180;

constexpr float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

/// Blends numbers, vectors or colours. `t` may lie outside 0..1.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}

/// Blends numbers, vectors or colours, and stops at the ends.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
    return LerpUnclamped(from, to, Clamp01(t));
}

/// Where `value` lies between the two ends, from 0 to 1. Equal ends give 0.
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

constexpr float MoveTowards(float current, float target, float maxStep) {
    return current < target ? std::min(current + maxStep, target) : std::max(current - maxStep, target);
}

/// Equal but for the rounding errors of a few operations.
inline bool Approximately(float a, float b) {
    return std::abs(a - b) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

} // namespace vusk::engine
