#pragma once

#include "engine/canvas/Graphic.h"

namespace vusk::Vorlan {

/// Shows only the first characters of the text beside it: letters, spaces and images, but never tags, which have no
/// quads. It keeps the quads whose character number (uv1.x) lies below the count, so put it before a fade.
class LimitVisibleCharacters final : public engine::MeshModifier {
public:
    static void Describe(engine::Type<LimitVisibleCharacters>& type);

    int VisibleCharacterCount() const { return m_visibleCharacterCount; }
    /// Makes the mesh again only for another count.
    void SetVisibleCharacterCount(int count);

    void ModifyMesh(engine::Mesh& mesh) override;
    void ModifySubMesh(engine::SubMesh& subMesh) override { ModifyMesh(subMesh.mesh); }

private:
    void OnCountChanged() { MarkMeshDirty(); }

    int m_visibleCharacterCount = 0;
};

} // namespace vusk::Vorlan
