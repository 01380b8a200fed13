/*
 * Splits the parsed characters into lines in one greedy pass: Break asks FindCut where each line
 * ends and hands that range to AddLine. The lines are spans into the character buffer, so SetText
 * clears them before it parses into that buffer again.
 */
#include "engine/canvas/text/TextLayout.h"

#include "base/Utf8.h"

namespace vusk::engine {
namespace {

/// A text that was given exactly its preferred width must not wrap over a rounding error.
constexpr float ROUNDING_SLACK = 0.01f;

} // namespace

void TextLayout::SetText(std::string_view text, bool readTags) {
    m_lines.clear();
    ParseMarkup(text, readTags, m_characters);
}

std::string TextLayout::PlainText() const {
    std::string text;
    for (const StyledCharacter& character : m_characters) {
        AppendUtf8(text, character.code);
    }
    return text;
}

float TextLayout::AdvanceOf(const StyledCharacter& character) const {
    return Font::Get(m_settings.weight).Advance(character.code, SizeOf(character), StyleOf(character));
}

void TextLayout::Break(const Settings& settings) {
    m_settings = settings;
    m_lines.clear();
    m_size = {};
    m_brokeAWord = false;
    // With `<=` an empty text still gets one line, and "a\n" gets two: the cuts are {1, 2} and {2,
    // 3}.
    for (std::size_t start = 0; start <= m_characters.size();) {
        const Cut cut = FindCut(start);
        AddLine(std::span(m_characters).subspan(start, cut.end - start));
        start = cut.next;
    }
}

TextLayout::Cut TextLayout::FindCut(std::size_t start) {
    std::optional<Cut> betweenWords;
    float width = 0;
    for (std::size_t i = start; i < m_characters.size(); ++i) {
        const char32_t code = m_characters[i].code;
        if (code == U'\n') {
            return {i, i + 1};
        }
        width += AdvanceOf(m_characters[i]);
        if (code == U' ') {
            betweenWords = {i, i + 1};
        } else if (width > m_settings.maxWidth + ROUNDING_SLACK && i > start) {
            // Without an earlier place to break, the line ends before this character. As i >
            // start, it keeps at least one, so Break always advances.
            m_brokeAWord |= !betweenWords;
            return betweenWords.value_or(Cut{i, i});
        } else if (code == U'-' && i > start && m_characters[i - 1].code != U' ') {
            // The hyphen stays on its line. One that follows a space or starts the line is no
            // place to break, which keeps "-5" whole.
            betweenWords = {i + 1, i + 1};
        }
    }
    return {m_characters.size(), m_characters.size() + 1};
}

void TextLayout::AddLine(std::span<const StyledCharacter> characters) {
    float width = 0;
    // An empty line is as high as one in the text's own size.
    float size = characters.empty() ? SizeOf({}) : 0;
    for (const StyledCharacter& character : characters) {
        width += AdvanceOf(character);
        size = std::max(size, SizeOf(character));
    }
    m_size.x = std::max(m_size.x, width);
    m_size.y += size * Font::LINE_HEIGHT * (m_lines.empty() ? 1 : m_settings.lineSpacing);
    m_lines.push_back({characters, width, m_size.y - size * (Font::LINE_HEIGHT - Font::ASCENT), m_size.y});
}

} // namespace vusk::engine
