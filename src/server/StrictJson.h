#pragma once

#include <string_view>
#include <vector>

namespace vusk::server {

/// One member of a JSON object as it stands in the text: its key as written between the quotes, and the exact text
/// of its value.
struct RawMember {
    std::string_view key;
    std::string_view value;
};

/// Checks that `text` is one JSON object and nothing else, by the letter of the grammar (the shared reader forgives
/// far more), and gives its members in order. Nothing when the text is not such an object or nests deeper than
/// `maxDepth`.
bool ReadRawObject(std::string_view text, std::vector<RawMember>& members, int maxDepth);

} // namespace vusk::server
