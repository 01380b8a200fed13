#include "desktop/graphics/GlDevice.h"

#include "base/Strings.h"
#include "desktop/graphics/GlPainter.h"
#include "engine/render/Texture.h"

#include <GLES3/gl3.h>

namespace vusk::desktop {
namespace {

/// A software rasteriser samples every slot for every pixel, and draw calls cost it next to nothing.
int SlotsForDriver() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const bool isSoftware = renderer && (Contains(renderer, "llvmpipe") || Contains(renderer, "softpipe"));
    return isSoftware ? 1 : engine::DrawList::MAX_TEXTURES;
}

} // namespace

/// A point in the driver's work, passed once everything before it has been done.
struct GlDevice::Fence {
    LifeToken target;
    GLsync sync;
};

GlDevice::GlDevice(IGlSurface& surface, std::optional<int> textureSlots)
    : m_surface(surface), m_textureSlots(textureSlots) {}

GlDevice::~GlDevice() {
    if (m_painter) {
        m_surface.MakeCurrent();
        for (const auto& [target, fence] : m_fences) {
            glDeleteSync(fence->sync);
        }
    }
}

bool GlDevice::ShowsFrames() const {
    return m_surface.IsWindow();
}

int GlDevice::TextureSlots() {
    if (!m_textureSlots) {
        m_surface.MakeCurrent();
        m_textureSlots = SlotsForDriver();
    }
    return *m_textureSlots;
}

void GlDevice::Show(const engine::DrawList& list) {
    Painter().Paint(list, {nullptr, m_surface.PictureArea()});
    m_surface.SwapBuffers();
}

void GlDevice::DrawOffScreen(const engine::DrawList& list, const engine::Texture& screen) {
    Painter().Paint(list, GlPainter::Destination::Whole(screen));
    // As a window's frame ends with showing it. Software GL would otherwise keep the work of every frame until
    // something had to wait for it, and then do it all at once.
    glFinish();
}

void GlDevice::StartOffScreen(const engine::DrawList& list, const engine::Texture& screen) {
    Painter().Paint(list, GlPainter::Destination::Whole(screen));
    ForgetFence(screen);
    // A target dropped before it was read leaves its fence behind.
    std::erase_if(m_fences, [](const auto& entry) {
        if (entry.second->target.IsAlive()) {
            return false;
        }
        glDeleteSync(entry.second->sync);
        return true;
    });
    m_fences.emplace(&screen, std::make_unique<Fence>(screen.Token(), glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)));
    // Software GL starts drawing only once the work is flushed; a card, sooner or later by itself.
    glFlush();
}

bool GlDevice::IsDrawn(const engine::Texture& target) {
    const auto found = m_fences.find(&target);
    if (found == m_fences.end() || found->second->target != target.Token()) {
        return true;
    }
    Painter();
    const GLenum state = glClientWaitSync(found->second->sync, 0, 0);
    return state == GL_ALREADY_SIGNALED || state == GL_CONDITION_SATISFIED || state == GL_WAIT_FAILED;
}

engine::Bitmap GlDevice::Read(const engine::Texture& target) {
    GlPainter& painter = Painter();
    // Reading waits for the drawing by itself.
    ForgetFence(target);
    return painter.Read(target);
}

void GlDevice::ForgetFence(const engine::Texture& target) {
    if (const auto found = m_fences.find(&target); found != m_fences.end()) {
        glDeleteSync(found->second->sync);
        m_fences.erase(found);
    }
}

GlPainter& GlDevice::Painter() {
    m_surface.MakeCurrent();
    if (!m_painter) {
        m_painter = std::make_unique<GlPainter>(TextureSlots());
    }
    return *m_painter;
}

} // namespace vusk::desktop
