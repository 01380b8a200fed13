/*
 * Places the characters of a styled text in a rectangle, line by line from the top, with y growing
 * upwards. Populate settles the size, has the breaker cut the text at it, places the lines from
 * the top edge and then lowers them all for the vertical alignment. PlaceLines and LineStart read
 * the lines of whichever BreakAt ran last, so the break at the final size must come directly
 * before them. Measure replaces those lines too, but leaves the placed characters alone.
 */
#include "vorlan/ui/text/SmartTextGenerator.h"

#include "base/Numbers.h"
#include "vorlan/ui/text/InlineImageSet.h"

namespace vusk::Vorlan {
namespace {

using namespace engine;

/// As a share of the size. Middle alignment lowers the text by a further quarter of it, and with this value that lands
/// on the plain text widget's baseline, which centres the capitals.
constexpr float ASCENT = Font::ASCENT / 1.25f;

constexpr float ROUNDING_SLACK = 0.01f;

/// From the pen.
Rect InkOf(const CharData& character, const FontData& font) {
    const StyledCharacter& source = *character.source;
    return source.image ? source.image->BoxAt(character.size)
                        : Font::Get(font.font)
                              .GetGlyph(source.code, static_cast<float>(character.size), character.fontStyle)
                              .box;
}

} // namespace

std::span<const PlacedCharacter> SmartTextGenerator::Populate(const StyledText& text, const FontData& font,
                                                              const Rect& area) {
    const Vec2 room = area.Size();
    const int size = font.bestFit ? CalculateBestFitFontSize(text, font, room) : FontData::ClampSize(font.fontSize);
    // The best-fit search leaves the breaker at the last size it tried, which need not be the one
    // it chose.
    BreakAt(size, text, font, room.x);

    const float ascent = ASCENT * static_cast<float>(size);
    const float height = PlaceLines(font, area, area.max.y - ascent);
    const float share = LeadingShare(font.alignment).y;
    const float shift = std::floor(share * (room.y - height + share * ascent));
    for (PlacedCharacter& character : m_placed) {
        character.pen.y -= shift;
    }
    return m_placed;
}

Vec2 SmartTextGenerator::Measure(const StyledText& text, const FontData& font, float maxWidth) {
    return BreakAt(FontData::ClampSize(font.fontSize), text, font, maxWidth);
}

Vec2 SmartTextGenerator::BreakAt(int size, const StyledText& text, const FontData& font, float maxWidth) {
    m_breaker.Break(text, font, size, font.wrap ? maxWidth : LineBreaker::UNLIMITED);
    return m_breaker.Size(font.lineSpacing);
}

int SmartTextGenerator::CalculateBestFitFontSize(const StyledText& text, const FontData& font, Vec2 room) {
    const int largest = FontData::ClampSize(font.maxSize.value_or(font.fontSize));
    const int smallest = std::min(FontData::ClampSize(font.minSize), largest);
    const Vec2 needed = BreakAt(largest, text, font, room.x);
    room += Vec2{ROUNDING_SLACK, ROUNDING_SLACK};
    if (!font.wrap) {
        // Unwrapped lines grow in proportion to the size, so one measurement will do.
        const float ratio = std::min({1.0f, room.x / needed.x, room.y / needed.y});
        return FontData::ClampSize(SaturatingCast<int>(static_cast<float>(largest) * ratio));
    }

    // From here on `best` fits, or is the smallest and returned even if it does not, while
    // `tooLarge` has failed. With sizes 10 to 20 and 14 the last that fits, 15 fails, then 12, 13
    // and 14 pass. If the largest fits, the two are equal and nothing is searched.
    int best = needed.y <= room.y ? largest : smallest;
    for (int tooLarge = largest; tooLarge - best > 1;) {
        const int middle = (best + tooLarge) / 2;
        (BreakAt(middle, text, font, room.x).y <= room.y ? best : tooLarge) = middle;
    }
    return best;
}

float SmartTextGenerator::PlaceLines(const FontData& font, const Rect& area, float firstBaseline) {
    m_placed.clear();
    float height = 0;
    float baseline = firstBaseline;
    for (const LineBreaker::Run& line : m_breaker.Lines()) {
        const float step = font.lineSpacing * line.height;
        // The first line that does not fit ends the text, even if a lower one after it would.
        if (font.truncate && height + step > area.Size().y + ROUNDING_SLACK) {
            break;
        }
        const bool isFirst = &line == &m_breaker.Lines().front();
        height += isFirst ? line.height : step;
        baseline -= isFirst ? 0 : step;

        Vec2 pen{LineStart(line, font, area), baseline};
        for (const CharData& character : m_breaker.CharactersOf(line)) {
            m_placed.push_back({character, pen});
            pen.x += character.advance;
        }
    }
    return height;
}

float SmartTextGenerator::LineStart(const LineBreaker::Run& line, const FontData& font, const Rect& area) const {
    float leftBearing = 0;
    float rightBearing = 0;
    if (const std::span characters = m_breaker.CharactersOf(line); font.alignByGeometry && !characters.empty()) {
        leftBearing = InkOf(characters.front(), font).min.x;
        rightBearing = characters.back().advance - InkOf(characters.back(), font).max.x;
    }
    // The ink's width counts, not the line's: in an area 100 wide from 0, a centred line of 40
    // with bearings 2 and 4 has 66 to spare, so the pen starts at 33 - 2 = 31 and the ink spans 33
    // to 67.
    const float spare = area.Size().x - (line.width - leftBearing - rightBearing);
    return std::floor(area.min.x + spare * LeadingShare(font.alignment).x) - leftBearing;
}

} // namespace vusk::Vorlan
