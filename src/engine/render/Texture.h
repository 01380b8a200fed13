#pragma once

#include "base/Tracked.h"
#include "engine/math/Rect.h"
#include "engine/render/Bitmap.h"
#include "engine/render/MipLevels.h"

#include <functional>
#include <memory>

namespace vusk::engine {

class PreparedLevels;

/// A picture that can be drawn with. The graphics device fetches the pixels when it first needs them, and drops its
/// copy once the texture is destroyed. Texture coordinates run from (0, 0) at the bottom left to (1, 1).
class Texture : public Tracked {
public:
    /// Keeps the pixels, so that they can be edited.
    explicit Texture(Bitmap pixels);

    /// Keeps no pixels: `load` is called whenever a device wants them. Such a texture is drawn with mip maps, which
    /// `levels` makes from a level on where it is given, and otherwise come from the loaded pixels.
    Texture(int width, int height, std::function<Bitmap()> load, std::function<MipLevels(int first)> levels = {});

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

    /// For a texture with mip maps, its levels from `first` to the last that is drawn. The levels prepared for it
    /// ahead are handed over the first time, once they are made, if they begin at `first` or before; otherwise they
    /// are made now. Throws when the pixels cannot be loaded.
    MipLevels Levels(int first) const;

    /// The levels that a TexturePreparer makes for the next call of Levels.
    void AwaitLevels(std::shared_ptr<PreparedLevels> prepared) const { m_prepared = std::move(prepared); }
    /// Has the levels prepared for it made before those of other textures, when no worker has begun on them yet.
    void HurryLevels() const;

    /// The pixels that it keeps, which are none for a texture that loads them and a render target.
    const Bitmap& KeptPixels() const { return m_pixels; }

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
    std::function<MipLevels(int first)> m_levels;
    mutable std::shared_ptr<PreparedLevels> m_prepared;
};

} // namespace vusk::engine
