/*
 * Reads a curve from content: a scalar that names an easing becomes that easing's 0 to 1 curve,
 * and anything else goes through ReadKeys.
 */
#include "engine/animation/AnimationCurve.h"

#include "engine/animation/WrittenKeys.h"

namespace vusk::engine {

void Codec<AnimationCurve>::Read(AnimationCurve& curve, const ContentValue& written, const ReadContext&) {
    // Text that names no easing, such as a number, falls through.
    if (const auto easing = written.IsScalar() ? FindEasing(written.Text()) : std::nullopt) {
        curve = AnimationCurve(*easing);
        return;
    }
    std::vector<AnimationCurve::Key> keys;
    for (const WrittenKey& key : ReadKeys(written, 1, Easing::Smooth)) {
        keys.push_back({key.time, ReadValue<float>(*key.value), key.easing});
    }
    curve = AnimationCurve(std::move(keys));
}

} // namespace vusk::engine
