/*
 * Collects quads as triangles whose 16-bit indices refer to the mesh's own vertices.
 */
#include "engine/render/Mesh.h"

namespace vusk::engine {

void Mesh::Clear() {
    vertices.clear();
    indices.clear();
}

void Mesh::AddQuad(const Rect& area, const Rect& uv, Color color) {
    vertices.push_back({area.min, color, uv.min});
    vertices.push_back({{area.min.x, area.max.y}, color, {uv.min.x, uv.max.y}});
    vertices.push_back({area.max, color, uv.max});
    vertices.push_back({{area.max.x, area.min.y}, color, {uv.max.x, uv.min.y}});
    CloseQuad();
}

void Mesh::CloseQuad() {
    if (vertices.size() > UINT16_MAX) {
        throw std::length_error("A mesh has too many vertices");
    }
    // Counted back from the end: the first quad gets 0, 1, 2 and 2, 3, 0. At the limit of 65535
    // vertices the highest index is 65534.
    for (const int back : {4, 3, 2, 2, 1, 4}) {
        indices.push_back(static_cast<std::uint16_t>(vertices.size() - back));
    }
}

} // namespace vusk::engine
