/*
 * Gives the shader what it needs to scale each character: the mesh carries every vertex's offset
 * from its quad's centre and the character's place in the text, and the materials carry the two
 * scales, less 1. The setters pass a new scale on at once, and the described fields go through the
 * same setters when they change.
 */
#include "vorlan/ui/text/SmartTextScaleFadeFX.h"

#include "engine/content/Type.h"
#include "engine/render/Material.h"

namespace vusk::Vorlan {
namespace {

using namespace engine;

// The shader adds these to 1, so that the defaults reach it as -1 and 1.
constexpr std::string_view FADE_IN_SCALE = "_fadeInScale";
constexpr std::string_view FADE_OUT_SCALE = "_fadeOutScale";

} // namespace

void SmartTextScaleFadeFX::Describe(Type<SmartTextScaleFadeFX>& type) {
    type.Base<SmartTextFadeFX>()
        .Field("fadeInScale", &SmartTextScaleFadeFX::m_fadeInScale, &SmartTextScaleFadeFX::OnScalesChanged)
        .Field("fadeOutScale", &SmartTextScaleFadeFX::m_fadeOutScale, &SmartTextScaleFadeFX::OnScalesChanged);
}

void SmartTextScaleFadeFX::SetFadeInScale(float scale) {
    m_fadeInScale = scale;
    WriteValue(FADE_IN_SCALE, scale - 1);
}

void SmartTextScaleFadeFX::SetFadeOutScale(float scale) {
    m_fadeOutScale = scale;
    WriteValue(FADE_OUT_SCALE, scale - 1);
}

void SmartTextScaleFadeFX::WriteCharacterPlaces(Mesh& mesh) const {
    // An empty text counts as one character, which avoids a division by zero.
    const float share = 1 / static_cast<float>(std::max(CharacterCount(), 1));
    // Texts are made of whole quads, one for each character.
    for (std::size_t first = 0; first + 4 <= mesh.vertices.size(); first += 4) {
        const std::span quad = std::span(mesh.vertices).subspan(first, 4);
        Vec3 centre;
        for (const Vertex& vertex : quad) {
            centre += vertex.position * 0.25f;
        }
        // The loop below overwrites the uv1.x read here, so a mesh must pass through only once: 2
        // in a text of 4 characters becomes 0.5.
        const float place = quad.front().uv1.x * share;
        for (Vertex& vertex : quad) {
            vertex.uv1.x = place;
            vertex.normal = vertex.position - centre;
        }
    }
}

void SmartTextScaleFadeFX::WriteValues(Material& material) const {
    material.Properties().SetFloat(FADE_IN_SCALE, m_fadeInScale - 1);
    material.Properties().SetFloat(FADE_OUT_SCALE, m_fadeOutScale - 1);
}

void SmartTextScaleFadeFX::OnScalesChanged() {
    SetFadeInScale(m_fadeInScale);
    SetFadeOutScale(m_fadeOutScale);
}

} // namespace vusk::Vorlan
