/*
 * Keeps a graphic's geometry between frames and draws it with the current transform, colour and
 * material. A change goes through MarkMeshDirty, which queues the graphic with CanvasSystem.
 * RebuildMesh then clears the meshes, has Populate fill them, lets the node's modifiers work on
 * them and measures the result. Draw and Overlaps only read what the last rebuild left.
 */
#include "engine/canvas/Graphic.h"

#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/layout/Layout.h"
#include "engine/content/Type.h"
#include "engine/render/Batcher.h"
#include "engine/render/Material.h"

namespace vusk::engine {
namespace {

Rect BoundsOf(const Geometry& geometry) {
    // Starts with no bounds instead of a zero rectangle, which would stretch them to the origin.
    std::optional<Rect> bounds;
    const auto include = [&bounds](const Mesh& mesh) {
        for (const Vertex& vertex : mesh.vertices) {
            const Rect point{vertex.position.XY(), vertex.position.XY()};
            bounds = bounds ? bounds->Union(point) : point;
        }
    };
    include(geometry.underlay);
    include(geometry.mesh);
    for (const SubMesh& subMesh : geometry.subMeshes) {
        include(subMesh.mesh);
    }
    return bounds.value_or(Rect{});
}

void Modify(Geometry& geometry, MeshModifier& modifier) {
    modifier.ModifyMesh(geometry.mesh);
    if (!geometry.underlay.vertices.empty()) {
        modifier.ModifyMesh(geometry.underlay);
    }
    for (SubMesh& subMesh : geometry.subMeshes) {
        modifier.ModifySubMesh(subMesh);
    }
}

} // namespace

void Graphic::Describe(Type<Graphic>& type) {
    type.Field("color", &Graphic::m_color, &Graphic::OnColorChanged)
        .Field("material", &Graphic::m_material)
        .Field("raycastTarget", &Graphic::m_raycastTarget);
}

void Graphic::SetColor(Color color) {
    m_color = color;
    OnColorChanged();
}

void Graphic::OnColorChanged() {
    // Alpha is left out of the comparison, so a fade alone needs no rebuild, even where the colour
    // is baked.
    if (BakesColor() && m_color.WithAlpha(1) != m_bakedColor) {
        MarkMeshDirty();
    }
}

const std::shared_ptr<const Material>& Graphic::GetMaterial() const {
    return m_material ? m_material : Material::Default();
}

Canvas* Graphic::GetCanvas() const {
    return Canvas::Above(GetNode());
}

void Graphic::MarkMeshDirty() {
    // The flag is set only for a live graphic. Set on a disabled one, it would stay set with
    // nothing queued and block later requests.
    if (IsActiveAndEnabled() && !std::exchange(m_isQueued, true)) {
        Global<CanvasSystem>().QueueMesh(*this);
    }
}

void Graphic::MarkContentDirty() {
    if (IsActiveAndEnabled()) {
        MarkMeshDirty();
        MarkLayoutDirty(GetNode());
    }
}

void Graphic::RebuildMesh() {
    // Cleared even if the graphic has been disabled since, and before Populate, so that a change
    // from now on can queue it again.
    m_isQueued = false;
    if (!IsActiveAndEnabled()) {
        return;
    }
    m_geometry.underlay.Clear();
    m_geometry.mesh.Clear();
    for (SubMesh& subMesh : m_geometry.subMeshes) {
        subMesh.mesh.Clear();
    }
    m_bakedColor = m_color.WithAlpha(1);
    Populate(m_geometry);
    GetNode().ForEachLiveComponent<MeshModifier>([this](MeshModifier& modifier) { Modify(m_geometry, modifier); });
    // Measured last, since modifiers may move vertices.
    m_bounds = BoundsOf(m_geometry);
}

bool Graphic::Overlaps(const View& view, const Rect& worldArea) const {
    const Transform& world = GetNode().World();
    return view.Sees(world.Bounds(m_bounds).Intersection(worldArea), world.origin.z);
}

void Graphic::Draw(Batcher& batcher, float alpha) const {
    // Baked red, green and blue are already in the vertices, so only the alpha is taken from
    // m_color then. An own alpha of 0.5 drawn with an alpha of 0.5 gives 0.25 before the tint.
    const Color color = m_tint * (BakesColor() ? Color{} : m_color).WithAlpha(m_color.a * alpha);
    if (color.a <= 0) {
        return;
    }
    const auto add = [&](const Mesh& mesh, const Texture* texture, const Material* material) {
        if (!mesh.indices.empty()) {
            batcher.Add(mesh, GetNode().World(), {texture, material, color});
        }
    };
    add(m_geometry.underlay, MainTexture(), m_material.get());
    add(m_geometry.mesh, MainTexture(), m_material.get());
    for (const SubMesh& subMesh : m_geometry.subMeshes) {
        add(subMesh.mesh, subMesh.texture.get(), (subMesh.material ? subMesh.material : m_material).get());
    }
}

void Graphic::OnEnable() {
    Widget::OnEnable();
    JoinCanvas();
    MarkContentDirty();
}

void Graphic::OnDisable() {
    JoinCanvas();
    MarkLayoutDirty(GetNode());
}

void Graphic::OnParentChanged() {
    JoinCanvas();
}

void Graphic::JoinCanvas() {
    // After a move the old canvas may still list this graphic, so both it and the one now above
    // must gather their orders again.
    if (m_canvas) {
        Canvas::InvalidateOrder(m_canvas->GetNode());
    }
    m_canvas = GetCanvas();
    Canvas::InvalidateOrder(GetNode());
}

void MeshModifier::MarkMeshDirty() const {
    GetNode().ForEachLiveComponent<Graphic>([](Graphic& graphic) { graphic.MarkMeshDirty(); });
}

} // namespace vusk::engine
