#pragma once

#include <utility>

namespace vusk::engine {
struct Bitmap;
class Texture;
} // namespace vusk::engine

namespace vusk::desktop {

/// The graphics card's copy of a texture, with premultiplied alpha and its top row first. Its context must be current
/// whenever it is made, used or destroyed.
class GlTexture {
public:
    GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;
    ~GlTexture();

    /// Binds to a texture unit, first fetching the pixels of `source` if they have changed.
    void Bind(int unit, const engine::Texture& source);

    /// Sends drawing to this copy of the render target `source`.
    void BindAsTarget(const engine::Texture& source);

    engine::Bitmap Read(const engine::Texture& source);

private:
    void UseBaseLevel(int level);

    unsigned m_name = 0;
    unsigned m_framebuffer = 0;
    int m_version = -1;
    /// The finest level of the source that the card holds, as its own level 0.
    int m_firstLevelSent = 0;
    /// Of the levels that the card holds, the first that is drawn.
    int m_baseLevel = 0;
    /// The size of the glyphs' alpha that the card holds, whose storage a change fills anew.
    std::pair<int, int> m_glyphsSent;
};

} // namespace vusk::desktop
