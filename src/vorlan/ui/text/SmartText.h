#pragma once

#include "engine/canvas/layout/Layout.h"
#include "engine/canvas/text/TextGraphic.h"
#include "vorlan/ui/text/SmartTextGenerator.h"

namespace vusk::Vorlan {

/// A label or a paragraph with icons, colours and sizes: "<img=soft/> <c=Gold>500</c> <s=0.7>each</s>".
///
/// Tags that do not nest are shown as written; unknown icons and letters are left out. Every vertex carries the number
/// of its character in uv1.x, for the effects.
class SmartText final : public engine::TextGraphic, public engine::ILayoutElement {
public:
    static void Describe(engine::Type<SmartText>& type);

    const std::string& GetText() const { return m_text; }
    /// Costs one comparison when the text is the same.
    void SetText(std::string_view text);
    std::string VisibleText() const override { return Styled().PlainText(); }

    const FontData& GetFontData() const { return m_font; }
    void SetFontData(const FontData& font) { ChangeContent(m_font, font); }

    int FontSize() const { return FontData::ClampSize(m_font.fontSize); }
    void SetFontSize(int size) { ChangeContent(m_font.fontSize, size); }
    void SetAlignment(engine::Alignment place) { ChangeLook(m_font.alignment, place); }
    /// Switch it off for what a player or a server wrote.
    void SetRichText(bool readTags) { ChangeContent(m_font.richText, readTags); }

    /// Null for the default set.
    void SetImageSet(std::shared_ptr<const InlineImageSet> images) { ChangeContent(m_imageSet, std::move(images)); }

    /// Letters, spaces and icons in the mesh, as of the last canvas update.
    int CharacterCount() const { return m_generator.CharacterCount(); }

    /// At the font size: the width without wrapping, and the height at the rectangle's present width.
    float PreferredWidth() { return Measure(engine::HORIZONTAL).preferred; }
    float PreferredHeight() { return Measure(engine::VERTICAL).preferred; }
    engine::LayoutSize Measure(int axis) override;

private:
    void Populate(engine::Geometry& geometry) override;
    void MarkContentDirty() override;
    const StyledText& Styled() const;

    std::string m_text;
    FontData m_font;
    std::shared_ptr<const InlineImageSet> m_imageSet;

    SmartTextGenerator m_generator;
    mutable StyledText m_styled;
    mutable bool m_isStyled = false;

    /// The last answers to a layout, which asks many times, and the width for which the height holds.
    std::optional<float> m_preferred[2];
    float m_measuredWidth = 0;
};

} // namespace vusk::Vorlan
