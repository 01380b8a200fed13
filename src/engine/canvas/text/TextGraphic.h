#pragma once

#include "engine/canvas/Graphic.h"
#include "engine/canvas/text/Font.h"

#include <string>

namespace vusk::engine {

/// Base of the graphics that draw glyphs. It gives them the stroke behind their text, and has them made again when the
/// glyph atlas is rebuilt. A subclass lays out its characters and calls AddGlyph for each.
class TextGraphic : public Graphic {
public:
    static void Describe(Type<TextGraphic>& type);

    /// What a player reads, without tags.
    virtual std::string VisibleText() const = 0;

    /// The width of a line drawn along the glyphs' contours, half of which shows. 0 for none.
    void SetStrokeWidth(float width) { ChangeLook(m_strokeWidth, width); }
    void SetStrokeColor(Color color) { ChangeLook(m_strokeColor, color); }
    Color StrokeColor() const { return m_strokeColor; }
    void SetStrokeDrop(float drop) { ChangeLook(m_strokeDrop, drop); }

    /// Whatever was made from earlier glyphs is void. Inactive texts hear of it too.
    virtual void OnGlyphsRebuilt() { MarkMeshDirty(); }

protected:
    /// Adds one quad to the mesh, even for a space, and one to the underlay if the text has a stroke. Their uv1.x is
    /// `index`. Leave GetColor's alpha out of `color`.
    void AddGlyph(Geometry& geometry, Font& font, char32_t character, float size, FontStyle style, Vec2 pen,
                  Color color, int index) const;

    const Texture* MainTexture() const override;
    bool BakesColor() const override { return true; }

private:
    float m_strokeWidth = 5.5f;
    float m_strokeDrop = 2;
    Color m_strokeColor{0x24 / 255.0f, 0x12 / 255.0f, 0x2e / 255.0f};
};

} // namespace vusk::engine
