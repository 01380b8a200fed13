#pragma once

#include "engine/render/Mesh.h"

#include <cstdint>
#include <limits>
#include <numeric>

namespace vusk::Vorlan {

/// Effects that move the corners of each triangle apart work on a mesh whose triangles share no vertices.
/// False, and `triangles` empty, when the result would have too many vertices for the indices.
inline bool ToTriangleList(const engine::Mesh& mesh, std::vector<engine::Vertex>& triangles, std::size_t copies = 1) {
    triangles.clear();
    if (mesh.indices.size() * copies > std::numeric_limits<std::uint16_t>::max() + std::size_t{1}) {
        return false;
    }
    for (const std::uint16_t index : mesh.indices) {
        triangles.push_back(mesh.vertices.at(index));
    }
    return true;
}

/// Replaces the mesh by the triangles, in their order.
inline void FromTriangleList(engine::Mesh& mesh, const std::vector<engine::Vertex>& triangles) {
    mesh.vertices.assign(triangles.begin(), triangles.end());
    mesh.indices.resize(triangles.size());
    std::iota(mesh.indices.begin(), mesh.indices.end(), std::uint16_t{0});
}

} // namespace vusk::Vorlan
