#pragma once

#include "engine/canvas/text/Markup.h"

#include <limits>
#include <span>

namespace vusk::engine {

/// Breaks a text into lines and measures them. It keeps its buffers from one use to the next.
class TextLayout {
public:
    static constexpr float UNLIMITED = std::numeric_limits<float>::infinity();

    struct Settings {
        FontWeight weight = FontWeight::Black;
        FontStyle style = FontStyle::Normal;
        float size = 20;
        float lineSpacing = 1;
        float scale = 1; ///< Applies to every size, those from tags too.
        float maxWidth = UNLIMITED;
    };

    struct Line {
        std::span<const StyledCharacter> characters; ///< Without the space or line feed at which it broke.
        float width = 0;
        float baseline = 0; ///< Down from the top of the text.
        float bottom = 0;
    };

    void SetText(std::string_view text, bool readTags);

    /// Lines end at line feeds and, when too wide, at the last space or hyphen, or else inside the word.
    void Break(const Settings& settings);

    /// There is always at least one after Break.
    std::span<const Line> Lines() const { return m_lines; }
    Vec2 Size() const { return m_size; }
    bool BrokeAWord() const { return m_brokeAWord; }

    std::string PlainText() const;
    float SizeOf(const StyledCharacter& character) const {
        return character.size.value_or(m_settings.size) * m_settings.scale;
    }
    FontStyle StyleOf(const StyledCharacter& character) const { return character.style | m_settings.style; }
    float AdvanceOf(const StyledCharacter& character) const;

private:
    /// Where a line's characters end, and where the next line's begin.
    struct Cut {
        std::size_t end;
        std::size_t next;
    };

    Cut FindCut(std::size_t start);
    void AddLine(std::span<const StyledCharacter> characters);

    Settings m_settings;
    std::vector<StyledCharacter> m_characters;
    std::vector<Line> m_lines;
    Vec2 m_size;
    bool m_brokeAWord = false;
};

} // namespace vusk::engine
