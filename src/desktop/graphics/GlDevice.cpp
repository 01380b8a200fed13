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

GlDevice::GlDevice(IGlSurface& surface, std::optional<int> textureSlots)
    : m_surface(surface), m_textureSlots(textureSlots) {}

GlDevice::~GlDevice() {
    if (m_painter) {
        m_surface.MakeCurrent();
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

engine::Bitmap GlDevice::Read(const engine::Texture& target) {
    return Painter().Read(target);
}

GlPainter& GlDevice::Painter() {
    m_surface.MakeCurrent();
    if (!m_painter) {
        m_painter = std::make_unique<GlPainter>(TextureSlots());
    }
    return *m_painter;
}

} // namespace vusk::desktop
