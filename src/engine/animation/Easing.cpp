/*
 * Turns a time into a share of the way by the chosen easing, and finds easings by the names in
 * content. The in curves are written out, and Out and InOut mirror them, so a change to Quad,
 * Cubic or Back alters every easing built on it. Ease does not clamp `t`.
 */
#include "engine/animation/Easing.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace vusk::engine {
namespace {

constexpr std::pair<std::string_view, Easing> NAMES[] = {
    {"linear", Easing::Linear},         {"step", Easing::Step},           {"smooth", Easing::Smooth},
    {"inQuad", Easing::InQuad},         {"outQuad", Easing::OutQuad},     {"inOutQuad", Easing::InOutQuad},
    {"inCubic", Easing::InCubic},       {"outCubic", Easing::OutCubic},   {"inOutCubic", Easing::InOutCubic},
    {"inBack", Easing::InBack},         {"outBack", Easing::OutBack},     {"inOutBack", Easing::InOutBack},
    {"outElastic", Easing::OutElastic}, {"outBounce", Easing::OutBounce},
};

float Quad(float t) {
    return t * t;
}

float Cubic(float t) {
    return t * t * t;
}

// Runs backwards first: at 0.5 it gives 0.25 * (1.35079 - 1.70158), about -0.088.
float Back(float t) {
    constexpr float TENTH_OVERSHOOT = 1.70158f;
    return t * t * ((TENTH_OVERSHOOT + 1) * t - TENTH_OVERSHOOT);
}

float Out(float (*in)(float), float t) {
    return 1 - in(1 - t);
}

float InOut(float (*in)(float), float t) {
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float OutElastic(float t) {
    constexpr float PERIOD = 0.3f;
    // The swing has not quite died down at 1, where exp2(-10) is about 0.001, so the end is set
    // outright. At 0.15 the cosine is -1 and the result about 1.35.
    return t >= 1 ? 1 : 1 - std::exp2(-10 * t) * std::cos(t * 2 * std::numbers::pi_v<float> / PERIOD);
}

/// A fall that lasts one unit of time, and three bounces, each half as long as the one before.
float OutBounce(float t) {
    const float time = t * 2.75f;
    if (time < 1) {
        return Quad(time);
    }
    // The landings are at times 1, 2, 2.5 and 2.75, with peaks midway at 1.5, 2.25 and 2.625. For
    // t = 0.5 the time is 1.375, which gives 1 - 0.25 + 0.0156, about 0.766.
    const float halfLength = time < 2 ? 0.5f : time < 2.5f ? 0.25f : 0.125f;
    const float peakTime = 3 - 3 * halfLength;
    return 1 - Quad(halfLength) + Quad(time - peakTime);
}

} // namespace

float Ease(Easing easing, float t) {
    switch (easing) {
    case Easing::Linear: return t;
    case Easing::Step: return t >= 1 ? 1 : 0;
    case Easing::Smooth: return t * t * (3 - 2 * t);
    case Easing::InQuad: return Quad(t);
    case Easing::OutQuad: return Out(Quad, t);
    case Easing::InOutQuad: return InOut(Quad, t);
    case Easing::InCubic: return Cubic(t);
    case Easing::OutCubic: return Out(Cubic, t);
    case Easing::InOutCubic: return InOut(Cubic, t);
    case Easing::InBack: return Back(t);
    case Easing::OutBack: return Out(Back, t);
    case Easing::InOutBack: return InOut(Back, t);
    case Easing::OutElastic: return OutElastic(t);
    case Easing::OutBounce: return OutBounce(t);
    }
    return t;
}

std::optional<Easing> FindEasing(std::string_view name) {
    for (const auto& [known, easing] : NAMES) {
        if (known == name) {
            return easing;
        }
    }
    return std::nullopt;
}

} // namespace vusk::engine
