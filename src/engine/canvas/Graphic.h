#pragma once

#include "engine/canvas/Widget.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <vector>

namespace vusk::engine {

class Batcher;
class Canvas;
class Material;
class Texture;
struct View;

/// Triangles that a graphic draws after its mesh with another texture, such as the icons in a text.
struct SubMesh {
    Mesh mesh;
    std::shared_ptr<const Texture> texture;
    std::shared_ptr<const Material> material; ///< Null for the graphic's own.
};

/// All that a graphic draws, from back to front, in its node's space.
struct Geometry {
    /// Drawn like the mesh, behind it. A text keeps its strokes here, one quad for each of the mesh's.
    Mesh underlay;
    Mesh mesh;
    std::vector<SubMesh> subMeshes;
};

/// Base of everything that a canvas draws. Its geometry is kept until something marks it dirty; moving, scaling,
/// tinting and fading cost no rebuild.
class Graphic : public Widget {
public:
    static void Describe(Type<Graphic>& type);

    Color GetColor() const { return m_color; }
    void SetColor(Color color);
    void SetAlpha(float alpha) { SetColor(m_color.WithAlpha(alpha)); }

    /// Multiplies the colour. Selectables use it, so that they leave the authored colour alone.
    void SetTint(Color tint) { m_tint = tint; }

    /// Never null. Shared with others: to change it, set a clone.
    const std::shared_ptr<const Material>& GetMaterial() const;
    void SetMaterial(std::shared_ptr<const Material> material) { m_material = std::move(material); }

    bool IsRaycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool isTarget) { m_raycastTarget = isTarget; }

    /// The nearest one above, if any.
    Canvas* GetCanvas() const;

    /// As of the last canvas update.
    const Geometry& GetGeometry() const { return m_geometry; }

    /// Has the geometry made again before the next drawing.
    void MarkMeshDirty();

    // For the canvas.
    void RebuildMesh();
    bool Overlaps(const View& view, const Rect& worldArea) const;
    void Draw(Batcher& batcher, float alpha) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentChanged() override;
    void OnRectResized() override { MarkMeshDirty(); }

protected:
    /// Fills a geometry whose meshes are empty. The mesh modifiers on the node then have their turn.
    virtual void Populate(Geometry& geometry) = 0;

    /// For the mesh and the underlay. Null draws white.
    virtual const Texture* MainTexture() const { return nullptr; }

    /// A graphic of several colours puts the red, green and blue of GetColor into its vertices, and is rebuilt when
    /// they change. The alpha is always applied in drawing.
    virtual bool BakesColor() const { return false; }

    /// For the setters of what bears only on the look, and of what bears on the preferred size too.
    template <class T>
    void ChangeLook(T& field, T value) {
        if (Assign(field, std::move(value))) {
            MarkMeshDirty();
        }
    }
    template <class T>
    void ChangeContent(T& field, T value) {
        if (Assign(field, std::move(value))) {
            MarkContentDirty();
        }
    }
    virtual void MarkContentDirty();

private:
    void JoinCanvas();
    void OnColorChanged();

    Color m_color;
    Color m_tint;
    std::shared_ptr<const Material> m_material;
    bool m_raycastTarget = false;

    Ref<Canvas> m_canvas;
    Geometry m_geometry;
    Rect m_bounds;
    Color m_bakedColor;
    bool m_isQueued = false;
};

/// A component that changes the mesh of the graphic on its node each time that it is made, in component order.
class MeshModifier : public Component {
public:
    /// Called for the mesh and, if there is one, for the underlay.
    virtual void ModifyMesh(Mesh& mesh) = 0;
    virtual void ModifySubMesh(SubMesh&) {}

    void OnEnable() override { MarkMeshDirty(); }
    void OnDisable() override { MarkMeshDirty(); }

protected:
    void MarkMeshDirty() const;
};

} // namespace vusk::engine
