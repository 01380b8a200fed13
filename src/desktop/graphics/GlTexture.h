#pragma once

#include "engine/render/Bitmap.h"

#include <future>
#include <vector>

namespace vusk::engine {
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

    /// A texture's pixels as the card takes them, premultiplied: the level sent first, and each further level half
    /// the one before.
    struct Levels {
        int version = -1;
        int firstLevel = 0;
        std::vector<engine::Bitmap> bitmaps;
    };

    /// Makes what Bind would send, without GL, so that it can be made on another thread while nothing changes the
    /// texture. Throws when the pixels cannot be loaded.
    static Levels Prepare(const engine::Texture& source, int firstLevel);
    /// The finest level of `source` that the window can show now.
    static int FirstLevelWanted(const engine::Texture& source);

    /// Whether the next Bind fetches the pixels of `source`.
    bool NeedsPixels(const engine::Texture& source) const;
    /// Levels being prepared elsewhere, for the next Bind that fetches pixels; it waits for them if they are not
    /// ready, and prepares them itself if they no longer fit.
    void TakePrepared(std::future<Levels> levels);
    /// Waits until levels being prepared are ready, and keeps them for the next Bind.
    void FinishPreparing() const;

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
    std::future<Levels> m_prepared;
};

} // namespace vusk::desktop
