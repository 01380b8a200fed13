#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

#include <cstdint>
#include <vector>

namespace vusk::engine {

/// A corner of a mesh. Only shaders with code of their own read uv1, the normal and the tangent.
struct Vertex {
    Vec3 position;
    Color color;
    Vec2 uv0;
    Vec2 uv1;
    Vec3 normal;
    Vec4 tangent;
};

/// Triangles in the space of a node, three indices to each. Both of their sides show.
struct Mesh {
    /// Keeps the memory.
    void Clear();

    /// Adds the bottom left, top left, top right and bottom right corners, and two triangles.
    void AddQuad(const Rect& area, const Rect& uv, Color color = {});

    /// Makes two triangles of the last four vertices, which go round a quad. Throws std::length_error when the mesh
    /// has outgrown its indices.
    void CloseQuad();

    std::vector<Vertex> vertices;
    std::vector<std::uint16_t> indices;
};

} // namespace vusk::engine
