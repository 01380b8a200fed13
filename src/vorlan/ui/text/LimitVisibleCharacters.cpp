/*
 * Cuts a text's mesh down to the quads numbered below a count, which starts at 0 and so shows
 * nothing until it is set.
 */
#include "vorlan/ui/text/LimitVisibleCharacters.h"

#include "engine/content/Type.h"

namespace vusk::Vorlan {

void LimitVisibleCharacters::Describe(engine::Type<LimitVisibleCharacters>& type) {
    type.Field("count", &LimitVisibleCharacters::m_visibleCharacterCount, &LimitVisibleCharacters::OnCountChanged);
}

void LimitVisibleCharacters::SetVisibleCharacterCount(int count) {
    if (count != m_visibleCharacterCount) {
        m_visibleCharacterCount = count;
        MarkMeshDirty();
    }
}

void LimitVisibleCharacters::ModifyMesh(engine::Mesh& mesh) {
    // A text's quads each have four corners and six indices in order; a mesh of another shape is left alone.
    const std::size_t quads = mesh.vertices.size() / 4;
    if (mesh.vertices.size() % 4 != 0 || mesh.indices.size() != quads * 6) {
        return;
    }
    const auto limit = static_cast<float>(m_visibleCharacterCount);
    std::size_t kept = 0;
    for (std::size_t quad = 0; quad < quads; ++quad) {
        // A fade scales uv1.x to below 1, after which even a limit of 1 would let every quad
        // through.
        if (mesh.vertices[quad * 4].uv1.x < limit) {
            // `kept` never passes `quad`, so no quad is overwritten before it has been looked at.
            std::copy_n(mesh.vertices.begin() + static_cast<std::ptrdiff_t>(quad * 4), 4,
                        mesh.vertices.begin() + static_cast<std::ptrdiff_t>(kept * 4));
            ++kept;
        }
    }
    mesh.vertices.resize(kept * 4);
    // Indices are not moved, as those of the first quads already name the first vertices: with
    // quads numbered 0, 1, 2, 0, 1, 2 a limit of 2 leaves 4 quads, 16 vertices and 24 indices.
    mesh.indices.resize(kept * 6);
}

} // namespace vusk::Vorlan
