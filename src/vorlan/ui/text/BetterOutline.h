#pragma once

#include "engine/canvas/Graphic.h"

namespace vusk::Vorlan {

/// An outline of eight copies of the glyphs behind the text: four moved diagonally by `distance` (shortened to keep the
/// corners round) and four straight along each axis, in `color`. The text itself stays on top.
class BetterOutline final : public engine::MeshModifier {
public:
    static void Describe(engine::Type<BetterOutline>& type);

    engine::Color GetColor() const { return m_color; }
    engine::Vec2 Distance() const { return m_distance; }
    void SetColor(engine::Color color);
    void SetDistance(engine::Vec2 distance);

    void ModifyMesh(engine::Mesh& mesh) override;

private:
    void OnLookChanged() { MarkMeshDirty(); }

    engine::Color m_color{0, 0, 0, 0.5f};
    engine::Vec2 m_distance{1, -1};
};

} // namespace vusk::Vorlan
