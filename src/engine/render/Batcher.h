#pragma once

#include "engine/math/Color.h"
#include "engine/math/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"
#include "engine/render/View.h"

namespace vusk::engine {

class Material;
class MaterialProperties;

/// What a shape is filled with. All that it points at must last until the frame has been drawn.
struct Paint {
    /// Without one, the material's main texture; without that, white.
    const Texture* texture = nullptr;
    /// Null stands for the default material.
    const Material* material = nullptr;
    /// Multiplies the colours of the vertices.
    Color color;
    const MaterialProperties* overrides = nullptr;
};

/// Collects shapes, back to front, into as few draw calls as their order allows. A new call begins only when the clip
/// changes, when the texture slots run out, and round a shape whose shader has code of its own.
class Batcher {
public:
    /// Empties `list` and fills it from now on.
    void Begin(DrawList& list, int textureSlots);
    /// Different for every list begun by any batcher. Nothing in the scene changes while a list is filled, so what is
    /// worked out from the scene for one of its passes holds for the others.
    std::uint64_t ListNumber() const { return m_listNumber; }

    /// `target` is null for the screen.
    void BeginPass(const View& view, const Texture* target, std::optional<Color> clearColor);

    void Add(const Mesh& mesh, const Transform& world, const Paint& paint);
    void AddQuad(const Rect& area, const Rect& uv, const Transform& world, const Paint& paint);

    /// Until the matching PopClip, nothing shows outside the upright box round `area`, nor outside any earlier clip.
    void PushClip(const Rect& area, const Transform& world);
    void PopClip();
    void PopAllClips() { m_clips.resize(1); }

private:
    /// A paint and a placement, worked out once for all the vertices of a shape.
    struct Brush {
        DrawList::Vertex pattern;
        Color color;
        Transform world;
        const Texture* texture;
        const ShaderCode* code;
    };

    static Brush Mix(const Paint& paint, const Transform& world);

    bool IsClippedAway() const { return m_clips.back().IsEmpty(); }
    void AddWithCode(const Mesh& mesh, Brush brush, const Paint& paint);
    void Write(const Mesh& mesh, const Brush& brush);
    /// For the vertices that are written next.
    void WriteIndices(std::span<const std::uint16_t> indices);

    /// Makes the last batch one that can take the shape, and gives the slot of the texture in it.
    std::uint8_t MakeRoom(const Texture* texture, std::size_t vertexCount);
    DrawList::Batch& StartBatch();

    DrawList* m_list = nullptr;
    std::uint64_t m_listNumber = 0;
    /// The last batch, if more may join it.
    DrawList::Batch* m_open = nullptr;
    int m_textureSlots = 1;
    View m_view;
    /// In fractions of the target. The first is the viewport.
    std::vector<Rect> m_clips;
    Mesh m_scratch;
};

} // namespace vusk::engine
