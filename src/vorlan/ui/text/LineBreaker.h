#pragma once

#include "vorlan/ui/text/FontData.h"
#include "vorlan/ui/text/StyledText.h"

#include <limits>
#include <span>

namespace vusk::Vorlan {

/// A character at one base size.
struct CharData {
    const StyledCharacter* source = nullptr;
    engine::FontStyle fontStyle = engine::FontStyle::Normal;
    int size = 0;
    float advance = 0;
};

/// Measures a styled text and cuts it into lines: at line feeds, in front of a word that does not fit, and inside a
/// word that fits on no line. The lines point into the text, and are good until it changes or is cut again.
class LineBreaker {
public:
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    /// Characters that follow each other: a word or a line.
    struct Run {
        std::size_t first = 0;
        std::size_t count = 0;
        float width = 0;
        float height = 0;
    };

    /// Characters that the font lacks are dropped.
    void Break(const StyledText& text, const FontData& font, int baseSize, float maxWidth);

    /// There is always at least one.
    const std::vector<Run>& Lines() const { return m_lines; }
    std::span<const CharData> CharactersOf(const Run& run) const {
        return std::span(m_characters).subspan(run.first, run.count);
    }

    /// Of all the lines together.
    engine::Vec2 Size(float lineSpacing) const;

private:
    void Add(const CharData& character);
    void EndWord();
    void EndLine(int sizeIfEmpty);
    void DropLeadingSpace();

    std::vector<CharData> m_characters;
    std::vector<Run> m_lines;
    Run m_line;
    Run m_word; ///< With the space in front of it.
    float m_maxWidth = UNLIMITED;
    int m_baseSize = 0;
};

} // namespace vusk::Vorlan
