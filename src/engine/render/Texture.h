#pragma once

#include "base/Tracked.h"
#include "engine/math/Rect.h"
#include "engine/render/Bitmap.h"

#include <functional>

namespace vusk::engine {

/// A picture that can be drawn with. The graphics device fetches the pixels when it first needs them, and drops its
/// copy once the texture is destroyed. Texture coordinates run from (0, 0) at the bottom left to (1, 1).
class Texture : public Tracked {
public:
    /// Keeps the pixels, so that they can be edited.
    explicit Texture(Bitmap pixels);

    /// Keeps no pixels: `load` is called whenever a device wants them. Such a texture is drawn with mip maps.
    Texture(int width, int height, std::function<Bitmap()> load);

    /// A render target, transparent until a camera draws into it. RenderSystem::Read gives what it holds.
    Texture(int width, int height);

    /// One opaque white pixel.
    static const Texture& White();

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Vec2 Size() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    bool HasMipMaps() const { return m_load != nullptr; }

    /// The texture coordinates of a block of pixels that is counted from the top left, as in a Bitmap.
    Rect UvOf(int left, int top, int width, int height) const;

    /// Throws when they cannot be loaded.
    Bitmap Pixels() const;

    /// The kept pixels, for a change of anything but their size. Call it anew for each change.
    Bitmap& Edit();

    /// Differs after each Edit.
    int Version() const { return m_version; }

private:
    int m_width;
    int m_height;
    int m_version = 0;
    Bitmap m_pixels;
    std::function<Bitmap()> m_load;
};

} // namespace vusk::engine
