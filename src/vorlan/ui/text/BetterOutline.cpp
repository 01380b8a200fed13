/*
 * Turns a mesh into nine layers of itself: eight shifted, tinted copies and then the original.
 * ModifyMesh unpacks the mesh into s_text, builds the layers in s_tempVertices and packs those
 * back into the mesh. The setters and the change handlers named in Describe mark the mesh dirty,
 * so that it is made again with the new look.
 */
#include "vorlan/ui/text/BetterOutline.h"

#include "engine/content/Type.h"
#include "vorlan/ui/text/TriangleList.h"

#include <array>

namespace vusk::Vorlan {
namespace {

using namespace engine;

constexpr float DIAGONAL = 0.707f;

/// Shared by every outline, as only one mesh is made at a time.
std::vector<Vertex> s_tempVertices;
std::vector<Vertex> s_text;

} // namespace

void BetterOutline::Describe(Type<BetterOutline>& type) {
    type.Field("color", &BetterOutline::m_color, &BetterOutline::OnLookChanged)
        .Field("distance", &BetterOutline::m_distance, &BetterOutline::OnLookChanged);
}

void BetterOutline::SetColor(Color color) {
    m_color = color;
    MarkMeshDirty();
}

void BetterOutline::SetDistance(Vec2 distance) {
    m_distance = distance;
    MarkMeshDirty();
}

void BetterOutline::ModifyMesh(Mesh& mesh) {
    const auto [dx, dy] = m_distance;
    const std::array<Vec2, 8> offsets{{
        {-DIAGONAL * dx, -DIAGONAL * dy},
        {-DIAGONAL * dx, DIAGONAL * dy},
        {DIAGONAL * dx, -DIAGONAL * dy},
        {DIAGONAL * dx, DIAGONAL * dy},
        {-dx, 0},
        {dx, 0},
        {0, -dy},
        {0, dy},
    }};
    if (!ToTriangleList(mesh, s_text, offsets.size() + 1)) {
        return;
    }
    s_tempVertices.clear();
    for (const Vec2 offset : offsets) {
        for (Vertex vertex : s_text) {
            vertex.position += Vec3(offset);
            // The glyph's own alpha scales the outline's, so a half faded letter gets a fainter
            // outline: 0.5 * 0.5 gives 0.25.
            vertex.color = m_color.WithAlpha(m_color.a * vertex.color.a);
            s_tempVertices.push_back(vertex);
        }
    }
    // Last in the list means drawn last: put in earlier, the text would be covered by its copies.
    s_tempVertices.insert(s_tempVertices.end(), s_text.begin(), s_text.end());
    FromTriangleList(mesh, s_tempVertices);
}

} // namespace vusk::Vorlan
