/*
 * Cuts a finished mesh down to part of its area by clipping its triangles. CutToFill copies the
 * mesh, empties the original and turns the fill method into half-planes. The triangles of the copy
 * are clipped against these one after another, and what is left goes back as fans. Positions and
 * texture coordinates are interpolated at the cut, so the picture keeps its scale.
 */
#include "engine/canvas/MeshFill.h"

#include "engine/Global.h"
#include "engine/math/Scalar.h"
#include "engine/render/Mesh.h"

#include <array>
#include <initializer_list>

namespace vusk::engine {
namespace {

struct UncutMesh : Mesh {};

/// The side of a line through `point` towards which `inward` points.
struct HalfPlane {
    Vec2 point;
    Vec2 inward;

    // Positive inside. The directions used here have length 1, so this is a distance: with the
    // point at x = 3 and inward (-1, 0), a vertex at x = 1 has a depth of 2.
    float DepthOf(const Vertex& vertex) const {
        const Vec2 product = (vertex.position.XY() - point) * inward;
        return product.x + product.y;
    }
};

/// Convex. Each cut adds at most one corner to a triangle, and there are at most two.
struct Polygon {
    std::array<Vertex, 6> corners;
    int count = 0;

    void Add(const Vertex& corner) { corners.at(count++) = corner; }
};

Polygon Cut(const Polygon& polygon, const HalfPlane& keep) {
    Polygon rest;
    for (int i = 0; i < polygon.count; ++i) {
        const Vertex& from = polygon.corners[i];
        const Vertex& to = polygon.corners[(i + 1) % polygon.count];
        const float fromDepth = keep.DepthOf(from);
        const float toDepth = keep.DepthOf(to);
        if (fromDepth > 0) {
            rest.Add(from);
        }
        if ((fromDepth > 0) != (toDepth > 0)) {
            // The divisor is not zero, as just one of the two depths is positive. Depths of 1 and
            // -3 cross at 0.25 of the way.
            const float share = fromDepth / (fromDepth - toDepth);
            Vertex crossing = from;
            crossing.position = Lerp(from.position, to.position, share);
            crossing.uv0 = Lerp(from.uv0, to.uv0, share);
            rest.Add(crossing);
        }
    }
    return rest;
}

void AddFan(Mesh& mesh, const Polygon& polygon) {
    const int first = static_cast<int>(mesh.vertices.size());
    mesh.vertices.insert(mesh.vertices.end(), polygon.corners.begin(), polygon.corners.begin() + polygon.count);
    // Five corners give three triangles, (0, 1, 2), (0, 2, 3) and (0, 3, 4). Indices have 16 bits,
    // so the mesh must not pass 65536 vertices.
    for (int i = 2; i < polygon.count; ++i) {
        for (const int index : {first, first + i - 1, first + i}) {
            mesh.indices.push_back(static_cast<std::uint16_t>(index));
        }
    }
}

void AddPartWithin(Mesh& mesh, const Mesh& source, std::initializer_list<HalfPlane> region) {
    for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
        Polygon polygon;
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            polygon.Add(source.vertices[source.indices[corner]]);
        }
        for (const HalfPlane& side : region) {
            polygon = Cut(polygon, side);
        }
        AddFan(mesh, polygon);
    }
}

/// A sector of more than half a turn is not convex, so its first half goes in whole.
void AddSector(Mesh& mesh, const Mesh& source, Vec2 centre, float turns, float direction) {
    const HalfPlane firstHalf{centre, {direction, 0}};
    const HalfPlane secondHalf{centre, {-direction, 0}};
    // The hand points to (sin, cos) of its angle, mirrored for the other direction. A quarter turn
    // clockwise gives (0, 1), the upper side, which with the right half leaves the top right
    // quarter.
    const HalfPlane behindHand{centre, {-direction * std::cos(turns * 2 * PI), std::sin(turns * 2 * PI)}};
    if (turns > 0.5f) {
        AddPartWithin(mesh, source, {firstHalf});
    }
    AddPartWithin(mesh, source, {turns > 0.5f ? secondHalf : firstHalf, behindHand});
}

} // namespace

void CutToFill(Mesh& mesh, const Rect& area, FillMethod method, float amount) {
    if (method == FillMethod::None || amount >= 1) {
        return;
    }
    Mesh& source = Global<UncutMesh>();
    // Copied before the clear, since the cut reads the old triangles while it writes new ones.
    source = mesh;
    mesh.Clear();
    if (amount <= 0) {
        return;
    }
    // For x from 0 to 200 and an amount of 0.25, rising lies at 50 and falling at 150.
    const Vec2 rising = Lerp(area.min, area.max, amount);
    const Vec2 falling = Lerp(area.max, area.min, amount);
    switch (method) {
    case FillMethod::None: break;
    case FillMethod::LeftToRight: AddPartWithin(mesh, source, {{rising, {-1, 0}}}); break;
    case FillMethod::RightToLeft: AddPartWithin(mesh, source, {{falling, {1, 0}}}); break;
    case FillMethod::BottomToTop: AddPartWithin(mesh, source, {{rising, {0, -1}}}); break;
    case FillMethod::TopToBottom: AddPartWithin(mesh, source, {{falling, {0, 1}}}); break;
    case FillMethod::Clockwise: AddSector(mesh, source, area.Centre(), amount, 1); break;
    case FillMethod::Anticlockwise: AddSector(mesh, source, area.Centre(), amount, -1); break;
    }
}

} // namespace vusk::engine
