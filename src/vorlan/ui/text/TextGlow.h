#pragma once

#include "engine/canvas/Graphic.h"

namespace vusk::Vorlan {

/// A soft glow around the letters of the text beside it, drawn by one shader in a single pass: every glyph's quad grows
/// by twice `size` on each side, and its vertices tell the shader where the glyph lies in the atlas (the tangent), how
/// far it reaches (uv1), and the glow's colour (the normal, and the position's z for its alpha).
///
/// Where the glow shader is missing it gives way, once and for good, to a BetterOutline of the same colour. Images in a
/// rich text are drawn as they would be without it.
class TextGlow final : public engine::MeshModifier {
public:
    /// The shader that draws it.
    static constexpr std::string_view SHADER = "Custom/ui_font_default_glow_single";

    static void Describe(engine::Type<TextGlow>& type);

    float Size() const { return m_size; }
    engine::Color GlowColor() const { return m_glowColor; }

    void OnCreate() override;
    void ModifyMesh(engine::Mesh& mesh) override;
    void ModifySubMesh(engine::SubMesh& subMesh) override;

private:
    void OnLookChanged() { MarkMeshDirty(); }

    float m_size = 2;
    engine::Color m_glowColor{0, 0, 0, 1};
};

} // namespace vusk::Vorlan
