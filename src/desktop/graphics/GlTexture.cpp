#include "desktop/graphics/GlTexture.h"

#include "engine/render/MipLevels.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureQuality.h"

#include <GLES3/gl3.h>
#include <malloc.h>

#include <algorithm>
#include <stdexcept>

namespace vusk::desktop {
namespace {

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

void UploadLevel(int level, const engine::Bitmap& bitmap) {
    const bool isAlpha = bitmap.format == engine::PixelFormat::Alpha;
    glTexImage2D(GL_TEXTURE_2D, level, isAlpha ? GL_R8 : GL_RGBA8, bitmap.width, bitmap.height, 0,
                 isAlpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, bitmap.bytes.data());
}

/// Sends the levels from `firstLevel` on, the first of them as the card's level 0. The levels are made by the texture
/// rather than by the card: software GL takes a tenth of a second to prepare for each of the first few pages.
void Send(const engine::Texture& source, int firstLevel) {
    const int lastLevel = source.HasMipMaps() ? engine::MipLevels::LAST - firstLevel : 0;
    // Set before the pixels arrive, so that a texture without mip maps is not given room for them.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, source.HasMipMaps() ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, lastLevel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    // A level that is never drawn would only take memory: with software GL, that of the program itself.
    engine::MipLevels levels;
    if (source.HasMipMaps()) {
        levels = source.Levels(firstLevel);
    } else {
        levels.levels.push_back(source.Pixels());
        if (levels.levels[0].format == engine::PixelFormat::Rgba) {
            engine::MipLevels::Premultiply(levels.levels[0]);
        }
    }
    if (levels.levels.at(0).format == engine::PixelFormat::Alpha) {
        for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A}) {
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
        }
    }
    for (int level = 0; level <= lastLevel; ++level) {
        UploadLevel(level, levels.levels.at(level));
    }
}

void Upload(const engine::Texture& source, int firstLevel) {
    Send(source, firstLevel);
    // A page's levels are mostly made on a worker, whose arena keeps what it gets back for its own later use: a played
    // minute held some 20 MB more. They go back to the system once sent.
    if (source.HasMipMaps()) {
        malloc_trim(0);
    }
}

/// Fills the storage of a texture of glyphs that the card holds already. Made anew on every change, the storage would
/// with software GL be fresh memory each time; and the kept pixels are sent as they are, without a copy.
void Refill(const engine::Texture& source) {
    const engine::Bitmap& pixels = source.KeptPixels();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pixels.width, pixels.height, GL_RED, GL_UNSIGNED_BYTE, pixels.bytes.data());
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
    const int wanted =
        source.HasMipMaps() ? std::min(engine::TextureQuality::LevelsToDrop(), engine::MipLevels::LAST) : 0;
    // A window that grows may show a level that was left out: then the pixels are fetched again.
    if (m_version != source.Version() || wanted < m_firstLevelSent) {
        // Only the alpha of glyphs is drawn straight from the kept pixels; colours are premultiplied first.
        const engine::Bitmap& kept = source.KeptPixels();
        const bool isGlyphs = !source.HasMipMaps() && kept.format == engine::PixelFormat::Alpha && !kept.bytes.empty();
        const bool canRefill = isGlyphs && m_glyphsSent == std::pair(kept.width, kept.height);
        // Noted first, so that an unreadable file is reported once and does not stop every later frame.
        m_version = source.Version();
        m_firstLevelSent = wanted;
        m_baseLevel = 0;
        m_glyphsSent = isGlyphs ? std::pair(kept.width, kept.height) : std::pair(0, 0);
        if (canRefill) {
            Refill(source);
        } else {
            Upload(source, wanted);
        }
    }
    UseBaseLevel(wanted - m_firstLevelSent);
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
