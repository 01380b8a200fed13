/*
 * Reads a track's keys from content in any of three forms: a single value, a list spread evenly
 * over the clip, or a map from times to values. ReadKeys tells the forms apart. The keys point at
 * their values rather than copy them, so the content must outlive them. Errors go through Fail on
 * the value at fault, and the code after it relies on Fail not returning.
 */
#include "engine/animation/WrittenKeys.h"

#include "base/Numbers.h"
#include "base/Strings.h"

#include <cmath>

namespace vusk::engine {
namespace {

Easing EasingNamed(std::string_view name, const ContentValue& where) {
    const std::optional<Easing> easing = FindEasing(name);
    if (!easing) {
        where.Fail("there is no easing called " + std::string(name));
    }
    return *easing;
}

float NonNegative(std::string_view text, const ContentValue& where) {
    const std::optional<float> number = ParseFloat(text);
    // Infinity and NaN are turned away by name, as neither is below 0.
    if (!number || !std::isfinite(*number) || *number < 0) {
        where.Fail("expected a number from 0 up, not " + std::string(text));
    }
    return *number;
}

std::vector<WrittenKey> SpreadKeys(const std::vector<ContentValue>& values, float length, Easing easing) {
    std::vector<WrittenKey> keys;
    // At least one gap, so a lone value lands at 0 without a division by 0. Three values over 2
    // seconds land at 0, 1 and 2.
    const float gaps = static_cast<float>(std::max<std::size_t>(values.size(), 2) - 1);
    for (const ContentValue& value : values) {
        keys.push_back({length * (static_cast<float>(keys.size()) / gaps), easing, &value});
    }
    return keys;
}

std::vector<WrittenKey> TimedKeys(const ContentValue& written, Easing easing) {
    // Looked up before the walk, so it holds for keys written above it too. A key such as "0.5
    // outBack" overrides it for itself.
    if (const ContentValue* ease = written.Find("ease")) {
        easing = ReadEasing(*ease);
    }
    std::vector<WrittenKey> keys;
    for (const auto& [key, value] : written.Entries()) {
        if (key.Text() == "ease") {
            continue;
        }
        const std::vector<std::string> words = SplitNonEmpty(key.Text(), " ");
        if (words.empty() || words.size() > 2) {
            key.Fail("a key is a time, and perhaps an easing");
        }
        const float time = NonNegative(words[0], key);
        // Equal times are let through, which allows a jump from one value to another.
        if (!keys.empty() && time < keys.back().time) {
            key.Fail("keys must be in the order of their times");
        }
        keys.push_back({time, words.size() == 2 ? EasingNamed(words[1], key) : easing, &value});
    }
    return keys;
}

} // namespace

std::vector<WrittenKey> ReadKeys(const ContentValue& written, float length, Easing easing) {
    // A single value becomes one key at time 0. `length` matters only to a list.
    if (!written.IsList() && !written.IsMap()) {
        return {{0, easing, &written}};
    }
    std::vector<WrittenKey> keys =
        written.IsList() ? SpreadKeys(written.Items(), length, easing) : TimedKeys(written, easing);
    if (keys.empty()) {
        written.Fail("there are no keys");
    }
    return keys;
}

Easing ReadEasing(const ContentValue& written) {
    return EasingNamed(written.Text(), written);
}

float ReadNonNegative(const ContentValue& written) {
    return NonNegative(written.Text(), written);
}

} // namespace vusk::engine
