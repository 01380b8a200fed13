/*
 * Turns a draw list into GL calls. Paint sends the list's vertices, extras and indices to three
 * shared buffers, clears the screen, and then runs the passes in order, each into its own render
 * target or the screen. Every batch picks a program, binds its textures and draws its range of the
 * shared indices. Copies of textures and programs are made on first use and found again by the
 * address of the original, so those whose original has died are dropped before each Paint or Read.
 */
#include "desktop/graphics/GlPainter.h"

#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

#include <cmath>
#include <cstddef>

namespace vusk::desktop {
namespace {

using engine::DrawList;

/// Shows round the picture, and wherever no camera clears.
constexpr DrawList::Float4 BACKDROP{0.08F, 0.05F, 0.12F, 1};

// Rounds the edges rather than the size, so that neighbouring areas meet without a gap or overlap.
// On a width of 101, the halves 0 to 0.5 and 0.5 to 1 share the edge 51 and become 51 and 50
// pixels wide; rounding each width would give 51 twice.
PixelArea PixelsOf(DrawList::Area area, const GlPainter::Destination& destination) {
    if (destination.target) {
        area = {area.left, 1 - area.top, area.right, 1 - area.bottom};
    }
    const auto scale = [](float fraction, int length) {
        return static_cast<int>(std::lround(fraction * static_cast<float>(length)));
    };
    const PixelArea& whole = destination.area;
    const int left = scale(area.left, whole.width);
    const int bottom = scale(area.bottom, whole.height);
    return {whole.x + left, whole.y + bottom, scale(area.right, whole.width) - left,
            scale(area.top, whole.height) - bottom};
}

// Matrices are stored column by column, so elements 1, 5, 9 and 13 make up the row that yields y
// in clip space.
DrawList::Matrix UpsideDown(DrawList::Matrix matrix) {
    for (std::size_t column = 0; column < 4; ++column) {
        matrix[column * 4 + 1] *= -1;
    }
    return matrix;
}

void Scissor(const PixelArea& area) {
    glScissor(area.x, area.y, area.width, area.height);
}

// Takes a plain colour and stores it premultiplied, as the blending expects: (1, 0.5, 0, 0.5) is
// cleared to (0.5, 0.25, 0, 0.5).
void Clear(const DrawList::Float4& color) {
    const auto [red, green, blue, alpha] = color;
    glClearColor(red * alpha, green * alpha, blue * alpha, alpha);
    glClear(GL_COLOR_BUFFER_BIT);
}

template <class T>
void Fill(GLenum binding, GLuint buffer, std::span<const T> elements) {
    glBindBuffer(binding, buffer);
    glBufferData(binding, static_cast<GLsizeiptr>(elements.size_bytes()), elements.data(), GL_STREAM_DRAW);
}

/// GL takes places in a buffer as pointers.
const void* BufferOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

/// The elements of the bound vertex buffer, from one of them on.
template <class Element>
struct VertexStream {
    // Adding the first element here lets a batch's 16-bit indices count from its own first vertex,
    // so the whole list may hold more vertices than such an index can reach.
    void Feed(Attribute attribute, std::size_t offset, GLint count, GLenum type = GL_FLOAT,
              bool normalised = false) const {
        glEnableVertexAttribArray(static_cast<GLuint>(attribute));
        glVertexAttribPointer(static_cast<GLuint>(attribute), count, type, normalised, sizeof(Element),
                              BufferOffset(first * sizeof(Element) + offset));
    }

    std::size_t first;
};

} // namespace

GlPainter::Destination GlPainter::Destination::Whole(const engine::Texture& target) {
    return {&target, {0, 0, target.Width(), target.Height()}};
}

GlPainter::GlPainter(int textureSlots) : m_standardProgram(textureSlots) {
    glGenBuffers(1, &m_vertexBuffer);
    glGenBuffers(1, &m_extrasBuffer);
    glGenBuffers(1, &m_indexBuffer);
    glEnable(GL_BLEND);
    // For premultiplied colours. A pixel that comes out with colour but zero alpha is therefore
    // added to what lies beneath.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
}

GlPainter::~GlPainter() {
    glDeleteBuffers(1, &m_vertexBuffer);
    glDeleteBuffers(1, &m_extrasBuffer);
    glDeleteBuffers(1, &m_indexBuffer);
}

void GlPainter::Paint(const DrawList& list, const Destination& screen) {
    // Must come before any lookup: a new object may lie at the address of a destroyed one, and
    // would be given its copy.
    ForgetTheDestroyed();
    HurryLevels(list);
    Upload(list);

    DrawInto(screen);
    // Clearing obeys the scissor, which the previous frame left at its last batch.
    glDisable(GL_SCISSOR_TEST);
    Clear(BACKDROP);
    glEnable(GL_SCISSOR_TEST);

    for (const DrawList::Pass& pass : list.passes) {
        PaintPass(list, pass, pass.target ? Destination::Whole(*pass.target) : screen);
    }
}

engine::Bitmap GlPainter::Read(const engine::Texture& target) {
    ForgetTheDestroyed();
    return CopyOf(target).Read(target);
}

void GlPainter::ForgetTheDestroyed() {
    const auto isOrphan = [](const auto& entry) { return !entry.second.original.IsAlive(); };
    std::erase_if(m_textures, isOrphan);
    std::erase_if(m_programs, isOrphan);
}

void GlPainter::HurryLevels(const engine::DrawList& list) {
    // The pages that this frame draws first are sent first, and made by this thread when no worker has begun on them:
    // the workers take the later ones meanwhile, ahead of the pages of screens that are not shown yet.
    for (const DrawList::Batch& batch : list.batches) {
        for (int slot = 0; slot < batch.textureCount; ++slot) {
            batch.textures[slot]->HurryLevels();
        }
    }
}

void GlPainter::Upload(const DrawList& list) {
    Fill(GL_ARRAY_BUFFER, m_vertexBuffer, list.vertices.Elements());
    Fill(GL_ARRAY_BUFFER, m_extrasBuffer, std::span(list.extras));
    // Stays bound for the whole frame, since glDrawElements takes its indices from this binding.
    Fill(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer, list.indices.Elements());
}

void GlPainter::DrawInto(const Destination& destination) {
    if (destination.target) {
        CopyOf(*destination.target).BindAsTarget(*destination.target);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
}

void GlPainter::PaintPass(const DrawList& list, const DrawList::Pass& pass, const Destination& destination) {
    DrawInto(destination);
    const PixelArea viewport = PixelsOf(pass.viewport, destination);
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    if (pass.clearColor) {
        // The viewport does not limit glClear; only the scissor keeps it off the rest of the
        // destination.
        Scissor(viewport);
        Clear(*pass.clearColor);
    }

    // A render target is stored top row first, like every other texture.
    const DrawList::Matrix worldToClip = destination.target ? UpsideDown(pass.worldToClip) : pass.worldToClip;
    for (const DrawList::Batch& batch : std::span(list.batches).subspan(pass.firstBatch, pass.batchCount)) {
        // The clip is a fraction of the whole destination, not of the pass's viewport.
        Scissor(PixelsOf(batch.clip, destination));
        PaintBatch(list, batch, worldToClip);
    }
}

void GlPainter::PaintBatch(const DrawList& list, const DrawList::Batch& batch, const DrawList::Matrix& worldToClip) {
    const GlProgram* program = batch.effect ? ProgramFor(*batch.effect->code) : &m_standardProgram;
    // A batch whose effect did not compile is left out, and the rest of the pass is still drawn.
    if (!program) {
        return;
    }
    program->Use(worldToClip);
    if (batch.effect) {
        program->SetEffect(batch.effect->model, std::span(list.uniforms).subspan(batch.effect->firstUniform));
    }
    for (int slot = 0; slot < batch.textureCount; ++slot) {
        CopyOf(*batch.textures[slot]).Bind(slot, *batch.textures[slot]);
    }
    PointAtVertices(batch);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                   BufferOffset(batch.firstIndex * sizeof(std::uint16_t)));
}

void GlPainter::PointAtVertices(const DrawList::Batch& batch) const {
    using Vertex = DrawList::Vertex;
    const VertexStream<Vertex> vertices{batch.firstVertex};
    // glVertexAttribPointer remembers the buffer bound at the time of the call, so each buffer is
    // bound before its attributes are fed.
    glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
    vertices.Feed(Attribute::Position, offsetof(Vertex, x), 3);
    vertices.Feed(Attribute::Uv, offsetof(Vertex, u), 2);
    vertices.Feed(Attribute::Color, offsetof(Vertex, color), 4, GL_UNSIGNED_BYTE, true);
    vertices.Feed(Attribute::Tint, offsetof(Vertex, tint), 4, GL_UNSIGNED_BYTE, true);
    vertices.Feed(Attribute::Flash, offsetof(Vertex, flash), 4, GL_UNSIGNED_BYTE, true);
    // Two bytes from slot on, not normalised: the shader needs the slot as a whole number, and
    // multiplies the alpha by the second.
    vertices.Feed(Attribute::Mode, offsetof(Vertex, slot), 2, GL_UNSIGNED_BYTE);

    if (!batch.effect) {
        // Enabled arrays outlast a draw call, so those of an earlier effect batch would still be
        // read here.
        for (const Attribute attribute : {Attribute::Uv1, Attribute::Normal, Attribute::Tangent}) {
            glDisableVertexAttribArray(static_cast<GLuint>(attribute));
        }
        return;
    }
    using Extras = DrawList::VertexExtras;
    const VertexStream<Extras> extras{batch.effect->firstExtras};
    glBindBuffer(GL_ARRAY_BUFFER, m_extrasBuffer);
    extras.Feed(Attribute::Uv1, offsetof(Extras, uv1), 2);
    extras.Feed(Attribute::Normal, offsetof(Extras, normal), 3);
    extras.Feed(Attribute::Tangent, offsetof(Extras, tangent), 4);
}

GlTexture& GlPainter::CopyOf(const engine::Texture& texture) {
    const auto [place, isNew] = m_textures.try_emplace(&texture);
    if (isNew) {
        place->second.original = texture.Token();
    }
    return place->second.value;
}

const GlProgram* GlPainter::ProgramFor(const engine::ShaderCode& code) {
    const auto [place, isNew] = m_programs.try_emplace(&code);
    auto& [original, program] = place->second;
    if (isNew) {
        // The entry stays when compiling throws, with no program in it. The error thus leaves
        // Paint once, and later lookups get null instead of compiling again.
        original = code.Token();
        program.emplace(code);
    }
    return program ? &*program : nullptr;
}

} // namespace vusk::desktop
