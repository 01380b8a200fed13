#pragma once

#include "engine/animation/Easing.h"
#include "engine/content/ContentValue.h"

namespace vusk::engine {

/// A key of a curve or a track, with its value still unread.
struct WrittenKey {
    float time;
    Easing easing;
    const ContentValue* value;
};

/// Reads a single value, a list spread evenly from 0 to `length`, or a map from times to values. Gives at least one
/// key, in the order of time. This and the others throw ContentError.
std::vector<WrittenKey> ReadKeys(const ContentValue& written, float length, Easing easing);

Easing ReadEasing(const ContentValue& written);

/// A time or a speed: a finite number that is not negative.
float ReadNonNegative(const ContentValue& written);

} // namespace vusk::engine
