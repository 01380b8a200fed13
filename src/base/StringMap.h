#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vusk {

/// Hashes every kind of string alike, so that a map keyed by std::string can be searched with a string_view or a
/// literal without making a string first.
struct StringHash : std::hash<std::string_view> {
    using is_transparent = void;
};

/// A map by name whose look-ups allocate nothing.
template <class V>
using StringMap = std::unordered_map<std::string, V, StringHash, std::equal_to<>>;

} // namespace vusk
