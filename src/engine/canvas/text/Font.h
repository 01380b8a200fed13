#pragma once

#include "base/Enum.h"
#include "base/Tracked.h"
#include "engine/math/Rect.h"

#include <array>
#include <memory>
#include <unordered_map>

namespace vusk::engine {

class Typeface;

/// The weights of the game's one family, from light to heavy.
VUSK_ENUM(FontWeight, Bold, ExtraBold, Black);

/// Bold means the heaviest weight.
VUSK_ENUM(FontStyle, Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3);
VUSK_FLAGS(FontStyle);

/// The round stroke behind a glyph, in canvas units.
struct Stroke {
    float radius = 0; ///< How far it reaches beyond the glyph.
    float drop = 0;   ///< How much further it reaches downwards.

    bool operator==(const Stroke&) const = default;
};

/// A picture of one character in the glyph atlas.
struct Glyph {
    Rect box; ///< In canvas units from the pen on the baseline. Empty for a space.
    Rect uv;  ///< `min` belongs to the box's lower left corner, `max` to its upper right.
};

/// Measures characters and hands out their pictures. It needs no graphics device.
///
/// Sizes are in canvas units whatever the window's size: the atlas sees to it that the pictures have enough pixels, so
/// text wraps alike on every screen.
class Font final : public Tracked {
public:
    /// As shares of the size. The ascent puts capitals in the middle of a line.
    static constexpr float LINE_HEIGHT = 1.25f;
    static constexpr float ASCENT = 0.99f;

    /// Lives as long as the engine. Throws when the font's file is missing or broken.
    static Font& Get(FontWeight weight);

    explicit Font(FontWeight weight);
    ~Font();

    bool HasCharacter(char32_t character) { return MetricsOf(character).index != 0; }

    /// How far the pen moves. 0 for a character that the font lacks.
    float Advance(char32_t character, float size, FontStyle style = FontStyle::Normal);

    /// The character's picture, or with a stroke the picture to draw behind it. Good until the atlas is rebuilt.
    Glyph GetGlyph(char32_t character, float size, FontStyle style = FontStyle::Normal, Stroke stroke = {});

private:
    struct Metrics {
        unsigned index = 0;
        float advance = 0; ///< At size 1.
        bool isKnown = false;
    };

    /// The characters below this are nearly all that the game's texts hold, and are found by their code alone: a text
    /// asks for each of its characters several times whenever it is laid out or made.
    static constexpr char32_t DIRECT_CHARACTERS = 0x250;

    Font& For(FontStyle style) { return HasFlag(style, FontStyle::Bold) ? Get(FontWeight::Black) : *this; }
    const Metrics& MetricsOf(char32_t character);
    Metrics Measure(char32_t character) const;

    std::unique_ptr<Typeface> m_typeface;
    std::array<Metrics, DIRECT_CHARACTERS> m_direct{};
    std::unordered_map<char32_t, Metrics> m_metrics;
};

} // namespace vusk::engine
