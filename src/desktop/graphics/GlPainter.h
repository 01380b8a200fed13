#pragma once

#include "desktop/graphics/GlProgram.h"
#include "desktop/graphics/GlTexture.h"
#include "desktop/graphics/IGlSurface.h"

#include <unordered_map>

namespace vusk::desktop {

/// Carries out draw lists in one GL context, and owns the buffers, programs and textures that this takes. The context
/// must be current whenever the painter is made, used or destroyed.
class GlPainter {
public:
    /// A part of a render target or, without one, of the window.
    struct Destination {
        static Destination Whole(const engine::Texture& target);

        const engine::Texture* target = nullptr;
        PixelArea area;
    };

    explicit GlPainter(int textureSlots);
    GlPainter(const GlPainter&) = delete;
    GlPainter& operator=(const GlPainter&) = delete;
    ~GlPainter();

    void Paint(const engine::DrawList& list, const Destination& screen);
    engine::Bitmap Read(const engine::Texture& target);

private:
    /// Our copy of something of the engine's, kept for as long as the original lives.
    template <class T>
    struct Copy {
        LifeToken original;
        T value;
    };

    void ForgetTheDestroyed();
    /// Has the levels of every page that the list draws made ahead of others, the last drawn first.
    void HurryLevels(const engine::DrawList& list);
    void Upload(const engine::DrawList& list);
    void DrawInto(const Destination& destination);
    void PaintPass(const engine::DrawList& list, const engine::DrawList::Pass& pass, const Destination& destination);
    void PaintBatch(const engine::DrawList& list, const engine::DrawList::Batch& batch,
                    const engine::DrawList::Matrix& worldToClip);
    void PointAtVertices(const engine::DrawList::Batch& batch) const;
    GlTexture& CopyOf(const engine::Texture& texture);
    /// Null for code that has already failed to compile.
    const GlProgram* ProgramFor(const engine::ShaderCode& code);

    GlProgram m_standardProgram;
    unsigned m_vertexBuffer = 0;
    unsigned m_extrasBuffer = 0;
    unsigned m_indexBuffer = 0;
    std::unordered_map<const engine::Texture*, Copy<GlTexture>> m_textures;
    std::unordered_map<const engine::ShaderCode*, Copy<std::optional<GlProgram>>> m_programs;
};

} // namespace vusk::desktop
