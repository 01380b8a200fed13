/*
 * Prepares the text's mesh for the glow shader. OnCreate decides whether the glow can be drawn at
 * all, and if not replaces the component by an outline. ModifyMesh takes the mesh apart into
 * separate triangles in a shared buffer, has Widen enlarge each one, and writes them back.
 */
#include "vorlan/ui/text/TextGlow.h"

#include "engine/content/Content.h"
#include "engine/content/Type.h"
#include "engine/render/Material.h"
#include "vorlan/ui/text/BetterOutline.h"
#include "vorlan/ui/text/TriangleList.h"

#include <array>

namespace vusk::Vorlan {
namespace {

using namespace engine;

/// Shared by every glow, as only one mesh is made at a time.
std::vector<Vertex> s_tempVertices;

Vec2 Min(Vec2 a, Vec2 b, Vec2 c) {
    return {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y})};
}

Vec2 Max(Vec2 a, Vec2 b, Vec2 c) {
    return {std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
}

float Steepness(Vec2 edge) {
    const float length = edge.Length();
    return length > 0 ? std::abs(edge.x) / length : 0;
}

/// Widens one triangle of a glyph by twice `size` on every side, and moves its texture coordinates with it so that the
/// glyph keeps its scale.
void Widen(std::span<Vertex, 3> triangle, float size, Color glow) {
    const std::array positions{triangle[0].position.XY(), triangle[1].position.XY(), triangle[2].position.XY()};
    const std::array uvs{triangle[0].uv0, triangle[1].uv0, triangle[2].uv0};

    // The edge that runs more nearly across is the glyph's x axis; of two alike, the second.
    const bool firstRunsAcross = Steepness(positions[1] - positions[0]) > Steepness(positions[2] - positions[1]);
    const Vec2 vecX = firstRunsAcross ? positions[1] - positions[0] : positions[2] - positions[1];
    const Vec2 vecUvX = firstRunsAcross ? uvs[1] - uvs[0] : uvs[2] - uvs[1];
    const Vec2 vecY = firstRunsAcross ? positions[2] - positions[1] : positions[1] - positions[0];
    const Vec2 vecUvY = firstRunsAcross ? uvs[2] - uvs[1] : uvs[1] - uvs[0];
    const float vecXLen = vecX.Length();
    const float vecYLen = vecY.Length();
    if (vecXLen <= 0 || vecYLen <= 0) {
        return; // A space: there is nothing to glow.
    }

    const Vec2 uvMin = Min(uvs[0], uvs[1], uvs[2]);
    const Vec2 uvMax = Max(uvs[0], uvs[1], uvs[2]);
    const Vec4 tangent{uvMin.x, uvMin.y, uvMax.x, uvMax.y};
    const Vec2 xyCenter =
        (Min(positions[0], positions[1], positions[2]) + Max(positions[0], positions[1], positions[2])) * 0.5f;
    // An edge may run leftwards or downwards, and the signs let the texture follow the corner's
    // own movement. With a size of 2, a level edge of 8 and 0.04 of texture along it, the right
    // corner moves by 4 and its u by 0.02, whichever way the edge runs.
    const float sx = vecX.x > 0 ? 1.0f : -1.0f;
    const float sy = vecY.y > 0 ? 1.0f : -1.0f;

    for (Vertex& vertex : triangle) {
        // Both halves of an upright rectangle have the same centre, so the corners they share move
        // alike and no gap opens.
        const float dx = vertex.position.x > xyCenter.x ? size : -size;
        const float dy = vertex.position.y > xyCenter.y ? size : -size;
        const Vec2 uv = vertex.uv0;
        vertex.position = {vertex.position.x + 2 * dx, vertex.position.y + 2 * dy, glow.a};
        vertex.uv0 = uv + vecUvX * (2 * dx * sx / vecXLen) + vecUvY * (2 * dy * sy / vecYLen);
        vertex.tangent = tangent;
        vertex.normal = {glow.r, glow.g, glow.b};
        vertex.uv1 = {std::abs(vertex.uv0.x - uv.x), std::abs(vertex.uv0.y - uv.y)};
    }
}

} // namespace

void TextGlow::Describe(Type<TextGlow>& type) {
    type.Field("size", &TextGlow::m_size, &TextGlow::OnLookChanged)
        .Field("color", &TextGlow::m_glowColor, &TextGlow::OnLookChanged);
}

void TextGlow::OnCreate() {
    Graphic* graphic = GetComponent<Graphic>();
    if (Shader::Find(SHADER)) {
        if (graphic && graphic->GetMaterial()->GetShader()->Name() != SHADER) {
            graphic->SetMaterial(LoadAsset<Material>(SHADER));
        }
        return;
    }
    if (graphic) {
        graphic->SetMaterial(nullptr);
    }
    auto& outline = GetNode().AddComponent<BetterOutline>();
    outline.SetColor(m_glowColor);
    outline.SetDistance({2 * m_size, 2 * m_size});
    // Comes last, because the outline is set up from this component's own fields.
    Destroy();
}

void TextGlow::ModifyMesh(Mesh& mesh) {
    // More than 65536 indices are refused, and the mesh then stays as it was, without a glow.
    if (!ToTriangleList(mesh, s_tempVertices)) {
        return;
    }
    for (std::size_t first = 0; first + 3 <= s_tempVertices.size(); first += 3) {
        Widen(std::span(s_tempVertices).subspan(first).first<3>(), m_size, m_glowColor);
    }
    FromTriangleList(mesh, s_tempVertices);
}

void TextGlow::ModifySubMesh(SubMesh& subMesh) {
    if (!subMesh.material) {
        subMesh.material = Material::Default();
    }
}

} // namespace vusk::Vorlan
