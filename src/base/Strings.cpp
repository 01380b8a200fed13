/*
 * Trims, splits, joins, replaces and changes case on plain bytes. The trimming and view-splitting
 * functions only narrow views of the caller's text, which must outlive the result; the others
 * build new strings. Case mapping touches A to Z alone, so the bytes of multi-byte UTF-8
 * characters pass through unchanged.
 */
#include "base/Strings.h"

#include <algorithm>

namespace vusk {
namespace {

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char Upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

} // namespace

std::string_view Trim(std::string_view text) {
    return Trim(text, " \t\n\v\f\r");
}

std::string_view Trim(std::string_view text, std::string_view characters) {
    // When nothing but `characters` is left, the search gives npos, and the minimum makes that the
    // whole length.
    text.remove_prefix(std::min(text.find_first_not_of(characters), text.size()));
    // On an empty view the search gives npos, and adding 1 wraps to 0, which yields an empty
    // result.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::vector<std::string_view> SplitViews(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        // Skipping just one separator keeps empty pieces: "a,,b" gives "a", "" and "b", and "a,"
        // ends with an empty piece.
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    const std::vector<std::string_view> views = SplitViews(text, separator);
    return {views.begin(), views.end()};
}

std::vector<std::string> SplitNonEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string> pieces;
    std::size_t start = text.find_first_not_of(separators);
    while (start != std::string_view::npos) {
        const std::size_t end = text.find_first_of(separators, start);
        // With no separator left, `end` is npos; the count then exceeds what remains, so the piece
        // runs to the end, and the next search from npos ends the loop.
        pieces.emplace_back(text.substr(start, end - start));
        start = text.find_first_not_of(separators, end);
    }
    return pieces;
}

std::string Join(std::span<const std::string> pieces, std::string_view separator) {
    std::string joined;
    for (const std::string& piece : pieces) {
        // The first piece is told by its address, not its text, so equal or empty pieces still get
        // their separators.
        if (&piece != pieces.data()) {
            joined += separator;
        }
        joined += piece;
    }
    return joined;
}

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 forever. Inserted text is not searched again: "aaa" with
    // "aa" replaced by "a" gives "aa".
    for (std::size_t at = text.find(from); !from.empty() && at != std::string_view::npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Lower);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), Upper);
    return result;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, Lower, Lower);
}

} // namespace vusk
