/*
 * Draws a sprite at its node, with the size, colour, fill and flips that content or code sets.
 * Bounds and Draw share LocalArea and FlippedWorld, so the box tested against the view is the one
 * that is drawn.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/Global.h"
#include "engine/content/Type.h"

namespace vusk::engine {
namespace {

// A type of its own, so that the global mesh behind it is not the one that Global<Mesh> would
// give.
struct ScratchMesh : Mesh {};

} // namespace

void SpriteRenderer::Describe(Type<SpriteRenderer>& type) {
    type.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::m_sprite)
        .Field("color", &SpriteRenderer::m_color)
        .Field("size", &SpriteRenderer::m_size)
        .Field("fill", &SpriteRenderer::m_fill)
        .Field("flipX", &SpriteRenderer::m_flipX)
        .Field("flipY", &SpriteRenderer::m_flipY);
}

Rect SpriteRenderer::Bounds() const {
    // LocalArea reads the sprite, so it is asked only when there is one.
    return FlippedWorld().Bounds(m_sprite ? LocalArea() : Rect{});
}

void SpriteRenderer::Draw(const View& view, Batcher& batcher) {
    if (!m_sprite || m_color.a <= 0) {
        return;
    }
    const Rect area = LocalArea();
    const Transform world = FlippedWorld();
    if (!view.Sees(world.Bounds(area), world.origin.z)) {
        return;
    }

    const Paint paint = PaintWith(m_sprite->GetTexture().get(), m_color);
    // At its own size a sprite needs no strips, so one quad does even if it has borders.
    if (m_size == Vec2{}) {
        batcher.AddQuad(area, m_sprite->Uv(), world, paint);
        return;
    }
    Mesh& mesh = Global<ScratchMesh>();
    // The mesh is shared by all sprite renderers and still holds the quads of the last one.
    mesh.Clear();
    m_sprite->AddTo(mesh, area, m_fill);
    batcher.Add(mesh, world, paint);
}

Rect SpriteRenderer::LocalArea() const {
    const Rect own = m_sprite->Area();
    // A size of 100 for a sprite 50 wide scales by 2, so an area from -25 to 25 becomes -50 to 50.
    const Vec2 scale{m_size.x == 0 ? 1 : m_size.x / own.Width(), m_size.y == 0 ? 1 : m_size.y / own.Height()};
    return {own.min * scale, own.max * scale};
}

Transform SpriteRenderer::FlippedWorld() const {
    const Transform& world = GetNode().World();
    // Turning an axis round while keeping the origin mirrors about the pivot. This is a copy, so
    // the node's own transform stays as it was.
    return {m_flipX ? -world.xAxis : world.xAxis, m_flipY ? -world.yAxis : world.yAxis, world.origin};
}

} // namespace vusk::engine
