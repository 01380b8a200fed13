/*
 * Turns marked-up text into a flat list of characters, each with a copy of the style that holds
 * for it. Read lets the parser find the tags, then goes through the text once, adding the letters
 * before each tag and applying the tag to a stack of styles whose top is the current one.
 */
#include "vorlan/ui/text/StyledText.h"

#include "base/Numbers.h"
#include "base/Utf8.h"
#include "vorlan/ui/text/FontData.h"
#include "vorlan/ui/text/InlineImageSet.h"

namespace vusk::Vorlan {

using namespace SmartTextParser;

int TagStyle::SizeFor(int baseSize) const {
    // Saturating first keeps a huge scale from overflowing the integer before the clamp.
    return FontData::ClampSize(SaturatingCast<int>(scale * static_cast<float>(baseSize)));
}

void StyledText::Read(std::string_view text, bool readTags, const InlineImageSet* images) {
    m_characters.clear();
    m_styles.assign(1, TagStyle{});
    // An empty tag list, which Parse also leaves when the tags do not nest, turns the whole text
    // into letters, with the tags shown as written.
    Parse(readTags ? text : "", m_tags);

    std::size_t runStart = 0;
    for (const Tag& tag : m_tags) {
        AddLetters(text.substr(runStart, tag.TagStart - runStart));
        const std::string_view value = GetAttributeValue(text, tag.AttributeStart);
        if (tag.Mode == TagMode::Opening) {
            Open(tag.Type, value);
        } else if (tag.Mode == TagMode::Closing) {
            // Never removes the default style at the bottom, since Parse lets through only tags
            // that nest.
            m_styles.pop_back();
        } else {
            Insert(tag.Type, value, images);
        }
        runStart = tag.ContentStart;
    }
    AddLetters(text.substr(runStart));
}

std::string StyledText::PlainText() const {
    std::string text;
    for (const StyledCharacter& character : m_characters) {
        if (!character.image) {
            AppendUtf8(text, character.code);
        }
    }
    return text;
}

void StyledText::AddLetters(std::string_view run) {
    for (std::size_t offset = 0; offset < run.size();) {
        if (const char32_t code = DecodeUtf8(run, offset); code != U'\r') {
            m_characters.push_back({.code = code, .style = m_styles.back()});
        }
    }
}

void StyledText::Open(TagType type, std::string_view value) {
    TagStyle style = m_styles.back();
    if (type == TagType::Bold) {
        style.fontStyle |= engine::FontStyle::Bold;
    } else if (type == TagType::Italic) {
        style.fontStyle |= engine::FontStyle::Italic;
    } else if (type == TagType::Scale) {
        style.scale = ParseFloat(value).value_or(style.scale);
    } else if (const std::optional<engine::Color> color = engine::Color::Parse(value)) {
        style.color = color;
    }
    // Pushed even if the value could not be read, as the closing tag will pop one style
    // regardless.
    m_styles.push_back(style);
}

void StyledText::Insert(TagType type, std::string_view value, const InlineImageSet* images) {
    if (type == TagType::LessThan) {
        AddLetters("<");
    } else if (type == TagType::GreaterThan) {
        AddLetters(">");
    } else if (type == TagType::Image) {
        if (const InlineImageInfo* image = (images ? images : InlineImageSet::Default().get())->GetByKey(value)) {
            m_characters.push_back({.image = image, .style = m_styles.back()});
        }
    }
}

} // namespace vusk::Vorlan
