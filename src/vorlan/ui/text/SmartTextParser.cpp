/*
 * Scans for each "<" with the next ">" behind it and records the pairs that ParseTag recognises,
 * as positions in the text. Only at the end is the nesting checked, and one tag out of place
 * discards them all. GetAttributeValue later reads a value from a recorded position.
 */
#include "vorlan/ui/text/SmartTextParser.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vusk::Vorlan::SmartTextParser {
namespace {

// In the order of TagType, because a name's index here is cast to it.
constexpr std::array<std::string_view, 7> TAG_NAMES{"b", "i", "s", "c", "img", "lt", "gt"};
constexpr std::string_view DELIMITERS = " />=\n\r\t";

std::string_view WordAt(std::string_view text, std::size_t start) {
    return text.substr(start, text.find_first_of(DELIMITERS, start) - start);
}

/// Reads what stands between the "<" at `open` and the ">" at `close`.
std::optional<Tag> ParseTag(std::string_view text, std::size_t open, std::size_t close) {
    TagMode mode = TagMode::Opening;
    if (text[close - 1] == '/') {
        mode = TagMode::SelfClosing;
    } else if (text[open + 1] == '/') {
        mode = TagMode::Closing;
    }
    const std::size_t nameStart = open + (mode == TagMode::Closing ? 2 : 1);
    const std::string_view name = WordAt(text, nameStart);
    const auto known = std::ranges::find(TAG_NAMES, name);
    const auto type = static_cast<TagType>(known - TAG_NAMES.begin());
    if (known == TAG_NAMES.end() || (type >= TagType::Image && mode != TagMode::SelfClosing)) {
        return std::nullopt;
    }
    // With the "<" at 0 and c=red inside the brackets, the name starts at 1, the attribute at 2
    // and the content at 7.
    return Tag{type, mode, open, nameStart + name.size(), close + 1};
}

bool IsNested(const std::vector<Tag>& tags) {
    std::vector<TagType> open;
    for (const Tag& tag : tags) {
        if (tag.Mode == TagMode::Opening) {
            open.push_back(tag.Type);
        } else if (tag.Mode == TagMode::Closing) {
            // If b is opened, then i, and b is closed first, Italic is on top and the check fails.
            // Self-closing tags play no part.
            if (open.empty() || open.back() != tag.Type) {
                return false;
            }
            open.pop_back();
        }
    }
    return open.empty();
}

} // namespace

bool Parse(std::string_view text, std::vector<Tag>& result) {
    result.clear();
    for (std::size_t open = text.find('<'); open != std::string_view::npos;) {
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            break;
        }
        const std::optional<Tag> tag = ParseTag(text, open, close);
        if (tag) {
            result.push_back(*tag);
        }
        // A rejected "<" may stand before a real tag and share its ">", so the search resumes just
        // behind the "<" and not behind the pair.
        open = text.find('<', tag ? close : open + 1);
    }
    const bool isNested = IsNested(result);
    if (!isNested) {
        result.clear();
    }
    return isNested;
}

std::string_view GetAttributeValue(std::string_view text, std::size_t start) {
    return text.substr(start).starts_with('=') ? WordAt(text, start + 1) : std::string_view();
}

} // namespace vusk::Vorlan::SmartTextParser
