/*
 * Measures a text for layout, fits it into its rectangle and emits its glyphs. One TextLayout
 * serves all of this: the content is parsed once until it changes, but the lines are broken again
 * for each width and size tried. Drawing and caret placement therefore call FitLines before they
 * read the lines, as measuring may have left them broken for another width.
 */
#include "engine/canvas/text/Text.h"

#include "engine/content/Type.h"

namespace vusk::engine {
namespace {

constexpr float ROUNDING_SLACK = 0.01f;

} // namespace

void Text::Describe(Type<Text>& type) {
    type.Base<TextGraphic>()
        .Field("text", &Text::m_text)
        .Field("font", &Text::m_weight)
        .Field("style", &Text::m_style)
        .Field("size", &Text::m_size, &Text::MarkContentDirty)
        .Field("align", &Text::m_alignment)
        .Field("lineSpacing", &Text::m_lineSpacing)
        .Field("richText", &Text::m_richText)
        .Field("wrap", &Text::m_wrap)
        .Field("truncate", &Text::m_truncate)
        .Field("bestFit", &Text::m_bestFit)
        .Field("minSize", &Text::m_minSize);
}

void Text::SetText(std::string_view text) {
    if (text != m_text) {
        m_text = text;
        MarkContentDirty();
    }
}

void Text::MarkContentDirty() {
    m_isParsed = false;
    // The cached sizes belong to the old content and would otherwise be returned as long as the
    // width stays the same.
    m_measured[HORIZONTAL] = m_measured[VERTICAL] = std::nullopt;
    TextGraphic::MarkContentDirty();
}

TextLayout& Text::Parsed() const {
    if (!std::exchange(m_isParsed, true)) {
        m_layout.SetText(m_text, m_richText);
    }
    return m_layout;
}

const TextLayout& Text::BreakLines(float maxWidth, float size) {
    // The size goes in as a share of the text's own: 18 for a text of 24 gives 0.75. A text of
    // size 0 gets 0 instead of a division by zero.
    Parsed().Break({m_weight, m_style, m_size, m_lineSpacing, m_size > 0 ? size / m_size : 0,
                    m_wrap ? maxWidth : TextLayout::UNLIMITED});
    return m_layout;
}

LayoutSize Text::Measure(int axis) {
    // The width is asked for without a limit, while the height depends on the width the node has
    // by then. A changed width thus makes the cached height stale.
    const float maxWidth = axis == HORIZONTAL ? TextLayout::UNLIMITED : GetRect().Size().x;
    std::optional<Measurement>& measured = m_measured[axis];
    if (!measured || measured->maxWidth != maxWidth) {
        measured = {maxWidth, BreakLines(maxWidth, m_size).Size()[axis]};
    }
    return {.min = 0, .preferred = measured->result};
}

const TextLayout& Text::FitLines() {
    const Vec2 room = GetRect().Size();
    const auto fitsAt = [&](float size) {
        const Vec2 excess = BreakLines(room.x, size).Size() - room;
        // A single line may be taller than its rectangle by the leading, which holds no ink.
        const bool isLowEnough = excess.y <= ROUNDING_SLACK || (m_layout.Lines().size() == 1 && size <= room.y);
        return isLowEnough && excess.x <= ROUNDING_SLACK && !m_layout.BrokeAWord();
    };
    float size = m_size;
    // The test comes first, so lines are broken at least once and m_layout ends up holding those
    // of the last size tried. From 12.5 with a minimum of 10 it tries 11.5, 10.5 and 10, and stops
    // there even if the text still does not fit.
    while (!fitsAt(size) && m_bestFit && size > std::max(m_minSize, 1.0f)) {
        size = std::max(size - 1, m_minSize);
    }
    return m_layout;
}

std::span<const TextLayout::Line> Text::ShownLines() const {
    std::span<const TextLayout::Line> lines = m_layout.Lines();
    // The first line stays however low the rectangle is, so a text that has lines never loses them
    // all.
    while (m_truncate && lines.size() > 1 && lines.back().bottom > GetRect().Size().y + ROUNDING_SLACK) {
        lines = lines.first(lines.size() - 1);
    }
    return lines;
}

Vec2 Text::LineStart(const TextLayout::Line& line, float blockHeight) const {
    const Rect area = GetRect().LocalRect();
    const Vec2 lead = (area.Size() - Vec2{line.width, blockHeight}) * LeadingShare(m_alignment);
    // Baselines are measured downwards from the top of the block, while y grows upwards here,
    // hence the subtraction.
    return {area.min.x + lead.x, area.max.y - lead.y - line.baseline};
}

void Text::Populate(Geometry& geometry) {
    const TextLayout& layout = FitLines();
    const std::span<const TextLayout::Line> lines = ShownLines();
    Font& font = Font::Get(m_weight);
    int index = 0;
    for (const TextLayout::Line& line : lines) {
        Vec2 pen = LineStart(line, lines.back().bottom);
        for (const StyledCharacter& character : line.characters) {
            const Color color = character.color.value_or(GetColor().WithAlpha(1));
            AddGlyph(geometry, font, character.code, layout.SizeOf(character), layout.StyleOf(character), pen, color,
                     index++);
            pen.x += layout.AdvanceOf(character);
        }
    }
}

// The index counts parsed characters, so tags that were followed do not count. It is turned into a
// line by pointer distance, which needs all lines to view one array.
Rect Text::CaretAt(int index) {
    const TextLayout& layout = FitLines();
    const std::span<const TextLayout::Line> lines = ShownLines();
    const StyledCharacter* first = lines.front().characters.data();
    // The search leaves out the last line, which then serves any index that no earlier one takes,
    // even one past the end. With lines of 5 and 4 adjoining characters, 5 is the end of the first
    // and 7 lies two characters into the second.
    const auto line = std::find_if(lines.begin(), lines.end() - 1, [&](const TextLayout::Line& candidate) {
        return index <= candidate.characters.data() - first + std::ssize(candidate.characters);
    });

    Vec2 pen = LineStart(*line, lines.back().bottom);
    for (const StyledCharacter& character : line->characters) {
        pen.x += &character - first < index ? layout.AdvanceOf(character) : 0;
    }
    // A default character has no size tag, so the caret keeps one height beside larger or smaller
    // characters.
    const float size = layout.SizeOf({});
    const float top = pen.y + size * Font::ASCENT;
    return {{pen.x, top - size * Font::LINE_HEIGHT}, {pen.x, top}};
}

} // namespace vusk::engine
