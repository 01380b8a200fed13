#pragma once

#include "engine/canvas/text/Font.h"
#include "engine/math/Color.h"
#include "vorlan/ui/text/SmartTextParser.h"

#include <optional>

namespace vusk::Vorlan {

class InlineImageSet;
struct InlineImageInfo;

/// What the tags around a character have made of it.
struct TagStyle {
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    float scale = 1;                    ///< Of the text's base size, so that nested sizes do not multiply.
    std::optional<engine::Color> color; ///< Empty for the text's own.

    int SizeFor(int baseSize) const;
};

/// A letter, or an inline image.
struct StyledCharacter {
    char32_t code = 0;
    const InlineImageInfo* image = nullptr;
    TagStyle style;
};

/// A text with its tags applied. Reading another one keeps the memory.
class StyledText {
public:
    /// `images` must outlive the characters; null stands for the default set. Unknown images are left out, and so are
    /// carriage returns.
    void Read(std::string_view text, bool readTags, const InlineImageSet* images);

    const std::vector<StyledCharacter>& Characters() const { return m_characters; }

    /// The letters alone.
    std::string PlainText() const;

private:
    void AddLetters(std::string_view run);
    void Open(SmartTextParser::TagType type, std::string_view value);
    void Insert(SmartTextParser::TagType type, std::string_view value, const InlineImageSet* images);

    std::vector<StyledCharacter> m_characters;
    std::vector<SmartTextParser::Tag> m_tags;
    std::vector<TagStyle> m_styles;
};

} // namespace vusk::Vorlan
