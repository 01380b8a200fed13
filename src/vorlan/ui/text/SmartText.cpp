/*
 * Draws a tagged text with its inline images and tells a layout how much room it wants. Styled
 * reads the tags once and keeps the result, which Measure, Populate and VisibleText share.
 * Populate puts letters into the main mesh and images into one submesh per texture, numbering both
 * in a single sequence. MarkContentDirty throws away whatever was derived from the text, and the
 * next use derives it again.
 */
#include "vorlan/ui/text/SmartText.h"

#include "engine/content/Type.h"
#include "vorlan/ui/text/InlineImageSet.h"

namespace vusk::Vorlan {
namespace {

using namespace engine;

// Images that share a texture share a submesh. Use the reference before the next call, which may
// add another submesh and move this one.
Mesh& SubMeshFor(Geometry& geometry, const std::shared_ptr<const Texture>& texture) {
    const auto found = std::ranges::find(geometry.subMeshes, texture, &SubMesh::texture);
    return found != geometry.subMeshes.end() ? found->mesh
                                             : geometry.subMeshes.emplace_back(SubMesh{.texture = texture}).mesh;
}

void AddInlineImage(Geometry& geometry, const PlacedCharacter& character, Color color, int index) {
    const InlineImageInfo& entry = *character.source->image;
    const Rect box = entry.BoxAt(character.size);
    Mesh& mesh = SubMeshFor(geometry, entry.Image->GetTexture());
    mesh.AddQuad({box.min + character.pen, box.max + character.pen}, entry.Image->Uv(),
                 entry.Colorize ? color : Color{});
    // AddQuad has just put the four corners at the end; they get the character's number, as the
    // effects expect in uv1.x.
    for (Vertex& vertex : std::span(mesh.vertices).last(4)) {
        vertex.uv1.x = static_cast<float>(index);
    }
}

} // namespace

void SmartText::Describe(Type<SmartText>& type) {
    type.Base<TextGraphic>()
        .Field("text", &SmartText::m_text)
        .Field("imageSet", &SmartText::m_imageSet)
        .Field("font", &SmartText::m_font, &FontData::font)
        .Field("style", &SmartText::m_font, &FontData::fontStyle)
        .Field("size", &SmartText::m_font, &FontData::fontSize)
        .Field("lineSpacing", &SmartText::m_font, &FontData::lineSpacing)
        .Field("align", &SmartText::m_font, &FontData::alignment)
        .Field("alignByGeometry", &SmartText::m_font, &FontData::alignByGeometry)
        .Field("richText", &SmartText::m_font, &FontData::richText)
        .Field("wrap", &SmartText::m_font, &FontData::wrap)
        .Field("truncate", &SmartText::m_font, &FontData::truncate)
        .Field("bestFit", &SmartText::m_font, &FontData::bestFit)
        .Field("minSize", &SmartText::m_font, &FontData::minSize)
        .Field("maxSize", &SmartText::m_font, &FontData::maxSize);
}

void SmartText::SetText(std::string_view text) {
    if (m_text == text) {
        return;
    }
    m_text.assign(text);
    MarkContentDirty();
}

LayoutSize SmartText::Measure(int axis) {
    const float width = axis == VERTICAL ? GetRect().Size().x : LineBreaker::UNLIMITED;
    // The height depends on the width to wrap at, so it is dropped when the rectangle's width has
    // changed. The width is measured without a limit and outlasts such a change.
    if (axis == VERTICAL && Assign(m_measuredWidth, width)) {
        m_preferred[VERTICAL].reset();
    }
    if (!m_preferred[axis]) {
        m_preferred[axis] = m_generator.Measure(Styled(), m_font, width)[axis];
    }
    return {.min = 0, .preferred = *m_preferred[axis]};
}

void SmartText::Populate(Geometry& geometry) {
    // The images are drawn with the text's material, unless a modifier on the node says otherwise for this mesh.
    for (SubMesh& subMesh : geometry.subMeshes) {
        // SmartTextFadeFX::ModifySubMesh writes a pooled material here; in a submesh that is used
        // again it would outlast the effect.
        subMesh.material.reset();
    }
    Font& face = Font::Get(m_font.font);
    int index = 0;
    for (const PlacedCharacter& character : m_generator.Populate(Styled(), m_font, GetRect().LocalRect())) {
        const StyledCharacter& source = *character.source;
        // A colour from a tag wins; otherwise it is the text's own colour, made opaque.
        const Color color = source.style.color.value_or(GetColor().WithAlpha(1));
        if (source.image) {
            AddInlineImage(geometry, character, color, index);
        } else {
            AddGlyph(geometry, face, source.code, static_cast<float>(character.size), character.fontStyle,
                     character.pen, color, index);
        }
        // Counts letters and images alike, so that an image takes its turn in a fade or a
        // character limit.
        ++index;
    }
}

void SmartText::MarkContentDirty() {
    // Cleared before the base class is told, so that a Measure made from there would already see
    // the new content.
    m_isStyled = false;
    std::ranges::fill(m_preferred, std::nullopt);
    TextGraphic::MarkContentDirty();
}

const StyledText& SmartText::Styled() const {
    if (!m_isStyled) {
        // Without rich text the tags are not read as such. The flag must be cleared whenever the
        // text, richText or the image set changes, or the old characters stay.
        m_styled.Read(m_text, m_font.richText, m_imageSet.get());
        m_isStyled = true;
    }
    return m_styled;
}

} // namespace vusk::Vorlan
