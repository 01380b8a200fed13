#include "desktop/graphics/GlTexture.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureQuality.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <stdexcept>

namespace vusk::desktop {
namespace {

/// Smaller levels would mix neighbours on an atlas page.
constexpr int LAST_MIP_LEVEL = 3;
constexpr int OPAQUE = 255;

template <class Convert>
void ConvertTranslucentPixels(engine::Bitmap& bitmap, Convert convert) {
    std::uint8_t* const end = bitmap.bytes.data() + bitmap.bytes.size();
    for (std::uint8_t* pixel = bitmap.bytes.data(); pixel != end; pixel += 4) {
        const int alpha = pixel[3];
        if (alpha == 0) {
            pixel[0] = pixel[1] = pixel[2] = 0;
        } else if (alpha != OPAQUE) {
            pixel[0] = convert(pixel[0], alpha);
            pixel[1] = convert(pixel[1], alpha);
            pixel[2] = convert(pixel[2], alpha);
        }
    }
}

void UploadAlpha(const engine::Bitmap& bitmap) {
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, bitmap.width, bitmap.height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 bitmap.bytes.data());
}

void UploadRgba(engine::Bitmap bitmap) {
    ConvertTranslucentPixels(bitmap, [](int value, int alpha) { return (value * alpha + OPAQUE / 2) / OPAQUE; });
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 bitmap.bytes.data());
}

void Upload(const engine::Texture& source) {
    engine::Bitmap bitmap = source.Pixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (bitmap.format == engine::PixelFormat::Alpha) {
        UploadAlpha(bitmap);
    } else {
        UploadRgba(std::move(bitmap));
    }

    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, source.HasMipMaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    if (source.HasMipMaps()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, LAST_MIP_LEVEL);
        glGenerateMipmap(GL_TEXTURE_2D);
    }
}

} // namespace

GlTexture::GlTexture() {
    glGenTextures(1, &m_name);
}

GlTexture::~GlTexture() {
    glDeleteFramebuffers(1, &m_framebuffer);
    glDeleteTextures(1, &m_name);
}

void GlTexture::Bind(int unit, const engine::Texture& source) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, m_name);
    if (m_version != source.Version()) {
        // Noted first, so that an unreadable file is reported once and does not stop every later frame.
        m_version = source.Version();
        Upload(source);
        m_baseLevel = 0;
    }
    if (source.HasMipMaps()) {
        UseBaseLevel(std::min(engine::TextureQuality::LevelsToDrop(), LAST_MIP_LEVEL));
    }
}

void GlTexture::UseBaseLevel(int level) {
    if (level != m_baseLevel) {
        m_baseLevel = level;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, level);
    }
}

void GlTexture::BindAsTarget(const engine::Texture& source) {
    Bind(0, source);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (m_framebuffer == 0) {
        glGenFramebuffers(1, &m_framebuffer);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_name, 0);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        throw std::runtime_error("The graphics card cannot draw into a render target of this size");
    }
}

engine::Bitmap GlTexture::Read(const engine::Texture& source) {
    BindAsTarget(source);
    engine::Bitmap bitmap(source.Width(), source.Height());
    glReadPixels(0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
    ConvertTranslucentPixels(
        bitmap, [](int value, int alpha) { return std::min(OPAQUE, (value * OPAQUE + alpha / 2) / alpha); });
    return bitmap;
}

} // namespace vusk::desktop
