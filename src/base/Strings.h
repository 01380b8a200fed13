#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk {

/// The text without ASCII white space at either end. The result points into the argument.
std::string_view Trim(std::string_view text);
/// The text without any of `characters` at either end.
std::string_view Trim(std::string_view text, std::string_view characters);

/// The pieces between separators, empty ones included: an empty text has one piece.
std::vector<std::string> Split(std::string_view text, char separator);
/// As Split, but the pieces point into the argument.
std::vector<std::string_view> SplitViews(std::string_view text, char separator);
/// The pieces between any of the `separators`, without the empty ones.
std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators);
std::string Join(std::span<const std::string> pieces, std::string_view separator);

/// Replaces every occurrence, left to right. An empty `from` changes nothing.
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// These three know ASCII only, and are for keys and identifiers. Culture changes the case of what a player reads.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

} // namespace vusk
