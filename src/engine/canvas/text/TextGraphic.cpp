/*
 * Puts each glyph into the mesh as a quad and, if there is a stroke, puts the stroke's own picture
 * into the underlay at the same pen and with the same index.
 */
#include "engine/canvas/text/TextGraphic.h"

#include "engine/Global.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/content/Type.h"

namespace vusk::engine {
namespace {

void AddQuad(Mesh& mesh, const Glyph& glyph, Vec2 pen, Color color, int index) {
    mesh.AddQuad({glyph.box.min + pen, glyph.box.max + pen}, glyph.uv, color);
    // The quad just added is the last four vertices.
    for (Vertex& vertex : std::span(mesh.vertices).last(4)) {
        vertex.uv1.x = static_cast<float>(index);
    }
}

} // namespace

void TextGraphic::Describe(Type<TextGraphic>& type) {
    type.Base<Graphic>()
        .Field("stroke", &TextGraphic::m_strokeWidth, &TextGraphic::MarkMeshDirty)
        .Field("strokeColor", &TextGraphic::m_strokeColor, &TextGraphic::MarkMeshDirty)
        .Field("drop", &TextGraphic::m_strokeDrop, &TextGraphic::MarkMeshDirty);
}

void TextGraphic::AddGlyph(Geometry& geometry, Font& font, char32_t character, float size, FontStyle style, Vec2 pen,
                           Color color, int index) const {
    AddQuad(geometry.mesh, font.GetGlyph(character, size, style), pen, color, index);
    if (m_strokeWidth > 0) {
        // The pen's radius is half the line's width: 5.5 gives 2.75.
        const Glyph stroke = font.GetGlyph(character, size, style, {m_strokeWidth / 2, m_strokeDrop});
        // The stroke fades with its character: an alpha of 0.5 on each gives 0.25.
        AddQuad(geometry.underlay, stroke, pen, m_strokeColor.WithAlpha(m_strokeColor.a * color.a), index);
    }
}

const Texture* TextGraphic::MainTexture() const {
    return Global<GlyphAtlas>().GetTexture().get();
}

} // namespace vusk::engine
