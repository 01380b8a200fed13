#pragma once

#include <string_view>
#include <vector>

/// Finds the tags of a rich text. No input makes it fail: whatever it does not recognise stays ordinary text.
namespace vusk::Vorlan::SmartTextParser {

/// Written b, i, s, c, img, lt and gt. The last three exist only in the self-closing form.
enum class TagType { Bold, Italic, Scale, Color, Image, LessThan, GreaterThan };
enum class TagMode { Opening, Closing, SelfClosing };

/// Positions count bytes.
struct Tag {
    TagType Type;
    TagMode Mode;
    std::size_t TagStart;       ///< The "<".
    std::size_t AttributeStart; ///< Just behind the name.
    std::size_t ContentStart;   ///< Just behind the ">".

    bool operator==(const Tag&) const = default;
};

/// Replaces `result` by the tags of the text, in order. If they do not nest, it is left empty and the answer is false.
bool Parse(std::string_view text, std::vector<Tag>& result);

/// What follows the "=" at `start`, as far as the next delimiter. Empty when no "=" stands there.
std::string_view GetAttributeValue(std::string_view text, std::size_t start);

} // namespace vusk::Vorlan::SmartTextParser
