#pragma once

#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/TextGraphic.h"
#include "engine/canvas/text/TextLayout.h"

namespace vusk::engine {

/// A label or a paragraph, with the tags of ParseMarkup. Its mesh has one quad for each character shown, in order; tags
/// and the spaces at which lines break have none.
class Text final : public TextGraphic, public ILayoutElement {
public:
    static void Describe(Type<Text>& type);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string_view text);
    std::string VisibleText() const override { return Parsed().PlainText(); }

    bool IsRichText() const { return m_richText; }
    void SetRichText(bool readTags) { ChangeContent(m_richText, readTags); }

    FontWeight Weight() const { return m_weight; }
    float FontSize() const { return m_size; }
    Alignment GetAlignment() const { return m_alignment; }
    void SetWeight(FontWeight weight) { ChangeContent(m_weight, weight); }
    void SetFontSize(float size) { ChangeContent(m_size, size); }
    void SetFontStyle(FontStyle style) { ChangeContent(m_style, style); }
    void SetLineSpacing(float factor) { ChangeContent(m_lineSpacing, factor); }
    void SetAlignment(Alignment alignment) { ChangeLook(m_alignment, alignment); }

    /// Whether lines break at the rectangle's width.
    void SetWrap(bool wrap) { ChangeContent(m_wrap, wrap); }

    /// Whether lines below the rectangle are left out. The first always shows.
    void SetTruncate(bool truncate) { ChangeLook(m_truncate, truncate); }

    /// Whether a text that does not fit its rectangle shrinks, as far as the minimum size.
    void SetBestFit(bool shrink) { ChangeLook(m_bestFit, shrink); }
    void SetMinSize(float size) { ChangeLook(m_minSize, size); }

    /// At the full size: the width without wrapping, and the height at the rectangle's present width.
    float PreferredWidth() { return Measure(HORIZONTAL).preferred; }
    float PreferredHeight() { return Measure(VERTICAL).preferred; }
    LayoutSize Measure(int axis) override;

    /// The box, without width, in front of the character with this index, or behind the last.
    Rect CaretAt(int index);

private:
    void Populate(Geometry& geometry) override;
    void MarkContentDirty() override;

    TextLayout& Parsed() const;
    const TextLayout& BreakLines(float maxWidth, float size);
    const TextLayout& FitLines();
    std::span<const TextLayout::Line> ShownLines() const;
    Vec2 LineStart(const TextLayout::Line& line, float blockHeight) const;

    std::string m_text;
    FontWeight m_weight = FontWeight::Black;
    FontStyle m_style = FontStyle::Normal;
    Alignment m_alignment = Alignment::MiddleCenter;
    float m_size = 20;
    float m_minSize = 14;
    float m_lineSpacing = 1;
    bool m_richText = true;
    bool m_wrap = true;
    bool m_truncate = false;
    bool m_bestFit = false;

    mutable TextLayout m_layout;
    mutable bool m_isParsed = false;

    /// A layout pass asks each of its elements several times.
    struct Measurement {
        float maxWidth;
        float result;
    };
    std::optional<Measurement> m_measured[2];
};

} // namespace vusk::engine
