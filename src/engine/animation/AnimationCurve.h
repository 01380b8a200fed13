#pragma once

#include "engine/animation/Easing.h"
#include "engine/content/Codec.h"

#include <vector>

namespace vusk::engine {

/// A number that changes with time. It holds the first key's value before that key, and the last one's after.
class AnimationCurve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        Easing easing = Easing::Smooth; ///< Of the way to this key.
    };

    /// Zero at all times.
    AnimationCurve() = default;

    /// The keys must be in the order of their times.
    explicit AnimationCurve(std::vector<Key> keys) : m_keys(std::move(keys)) {}

    /// From 0 to 1 in one unit of time.
    explicit AnimationCurve(Easing easing) : m_keys{{0, 0, easing}, {1, 1, easing}} {}

    static AnimationCurve Constant(float value) { return AnimationCurve(std::vector<Key>{{.value = value}}); }

    bool IsEmpty() const { return m_keys.empty(); }

    /// Asks for the keys to be brought near, for a walk that will evaluate this curve soon.
    void Prefetch() const { __builtin_prefetch(m_keys.data()); }

    float Evaluate(float time) const {
        const Key* previous = nullptr;
        for (const Key& key : m_keys) {
            if (time < key.time) {
                return previous ? Between(*previous, key, time) : key.value;
            }
            previous = &key;
        }
        return previous ? previous->value : 0;
    }

private:
    static float Between(const Key& from, const Key& to, float time) {
        return from.value + (to.value - from.value) * Ease(to.easing, (time - from.time) / (to.time - from.time));
    }

    std::vector<Key> m_keys;
};

/// The name of an easing, a number, a list spread over 0 to 1, or a map from times to values.
template <>
struct Codec<AnimationCurve> {
    static void Read(AnimationCurve& curve, const ContentValue& written, const ReadContext&);
};

} // namespace vusk::engine
