/*
 * Cuts a styled text into lines by gathering characters into m_word, words into m_line and lines
 * into m_lines. Break feeds the characters to Add, and EndWord and EndLine close the open runs.
 * Runs are only ranges in m_characters, so a space dropped at a wrap stays in that list but
 * belongs to no line. With an unlimited width no comparison overflows, and only line feeds cut.
 */
#include "vorlan/ui/text/LineBreaker.h"

#include "vorlan/ui/text/InlineImageSet.h"

namespace vusk::Vorlan {
namespace {

using engine::Font;

/// A text that a layout has given just the width that it asked for must not wrap by a rounding error.
constexpr float ROUNDING_SLACK = 0.01f;

bool StartsWord(const StyledCharacter& character) {
    return character.code == U' ' || character.code == U'\t';
}

float LineHeightAt(int size) {
    return static_cast<float>(size) * Font::LINE_HEIGHT;
}

} // namespace

void LineBreaker::Break(const StyledText& text, const FontData& font, int baseSize, float maxWidth) {
    m_characters.clear();
    m_lines.clear();
    m_line = m_word = {};
    m_maxWidth = maxWidth + ROUNDING_SLACK;
    m_baseSize = baseSize;

    Font& face = Font::Get(font.font);
    for (const StyledCharacter& character : text.Characters()) {
        const int size = character.style.SizeFor(baseSize);
        const engine::FontStyle style = font.fontStyle | character.style.fontStyle;
        if (character.code == U'\n') {
            EndWord();
            EndLine(size);
        } else if (character.image) {
            Add({&character, style, size, character.image->AdvanceAt(size)});
        } else if (face.HasCharacter(character.code)) {
            Add({&character, style, size, face.Advance(character.code, static_cast<float>(size), style)});
        }
    }
    EndWord();
    // Closes the last line even when nothing is in it, so an empty text has one line, as high as
    // the base size.
    EndLine(baseSize);
}

engine::Vec2 LineBreaker::Size(float lineSpacing) const {
    engine::Vec2 size;
    for (const Run& line : m_lines) {
        size.x = std::max(size.x, line.width);
        // Spacing scales every line but the first: three lines of height 20 at 1.5 give 20 + 30 +
        // 30 = 80.
        size.y += line.height * (&line == &m_lines.front() ? 1 : lineSpacing);
    }
    return size;
}

void LineBreaker::Add(const CharData& character) {
    if (StartsWord(*character.source)) {
        EndWord();
    }
    // An empty word never overflows, so a character wider than the whole line still gets placed,
    // alone.
    const auto overflows = [&] { return m_word.count > 0 && m_word.width + character.advance > m_maxWidth; };
    if (overflows() && m_line.width > 0) {
        EndLine(m_baseSize);
        DropLeadingSpace();
    }
    // Asked again because the word may fit now that its space is gone. If not, it is cut here and
    // goes on in the next line.
    if (overflows()) {
        EndWord();
        EndLine(m_baseSize);
    }
    m_characters.push_back(character);
    ++m_word.count;
    m_word.width += character.advance;
    m_word.height = std::max(m_word.height, LineHeightAt(character.size));
}

void LineBreaker::EndWord() {
    // At a limit of 100, a line of 60 and a word of 45 with its space of 5 make 105: the line
    // ends, and the next starts with the 40 that are left.
    if (m_line.count > 0 && m_word.count > 0 && m_line.width + m_word.width > m_maxWidth) {
        EndLine(m_baseSize);
        DropLeadingSpace();
    }
    // The start is counted back from the word, which also gives a fresh line its right place after
    // a dropped space.
    m_line = {m_word.first - m_line.count, m_line.count + m_word.count, m_line.width + m_word.width,
              std::max(m_line.height, m_word.height)};
    m_word = {.first = m_characters.size()};
}

void LineBreaker::EndLine(int sizeIfEmpty) {
    // No height means that no character gave one, as between two line feeds; the line still has to
    // take up room.
    if (m_line.height == 0) {
        m_line.height = LineHeightAt(sizeIfEmpty);
    }
    m_lines.push_back(std::exchange(m_line, {}));
}

void LineBreaker::DropLeadingSpace() {
    // Reads the word's first character, so the word must not be empty; both callers have checked
    // its count.
    if (const CharData& first = m_characters[m_word.first]; StartsWord(*first.source)) {
        m_word = {m_word.first + 1, m_word.count - 1, m_word.width - first.advance, m_word.height};
    }
}

} // namespace vusk::Vorlan
