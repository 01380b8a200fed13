#pragma once

#include "vorlan/ui/text/LineBreaker.h"

namespace vusk::Vorlan {

/// A character with its place on the baseline.
struct PlacedCharacter : CharData {
    engine::Vec2 pen;
};

/// Lays a styled text out in a rectangle: it chooses the size, aligns the lines and leaves out those that are cut off.
/// It keeps its memory, so that a label which changes in every frame allocates nothing.
class SmartTextGenerator {
public:
    /// Spaces and images included, in order. Good until the text changes or the next call.
    std::span<const PlacedCharacter> Populate(const StyledText& text, const FontData& font, const engine::Rect& area);

    /// How many characters the last Populate placed.
    int CharacterCount() const { return static_cast<int>(m_placed.size()); }

    /// The room that the text takes at its font size. `maxWidth` counts only if it wraps.
    engine::Vec2 Measure(const StyledText& text, const FontData& font, float maxWidth);

private:
    engine::Vec2 BreakAt(int size, const StyledText& text, const FontData& font, float maxWidth);
    int CalculateBestFitFontSize(const StyledText& text, const FontData& font, engine::Vec2 room);
    /// Gives the height of the lines that it placed.
    float PlaceLines(const FontData& font, const engine::Rect& area, float firstBaseline);
    float LineStart(const LineBreaker::Run& line, const FontData& font, const engine::Rect& area) const;

    LineBreaker m_breaker;
    std::vector<PlacedCharacter> m_placed;
};

} // namespace vusk::Vorlan
