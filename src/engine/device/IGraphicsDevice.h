#pragma once

namespace vusk::engine {

struct Bitmap;
struct DrawList;
class Texture;

/// Turns draw lists into pixels. It keeps its own copy of each texture and shader from their first use until they are
/// destroyed. The engine runs without one; pictures that are read back are then blank.
///
/// Operations throw std::runtime_error when the device fails.
class IGraphicsDevice {
public:
    virtual ~IGraphicsDevice() = default;

    /// Whether someone watches every frame. If not, the engine draws only when a picture is asked for.
    virtual bool ShowsFrames() const = 0;

    /// How many textures one batch may use, from 1 to DrawList::MAX_TEXTURES.
    virtual int TextureSlots() = 0;

    /// Draws a frame for the player.
    virtual void Show(const DrawList& list) = 0;

    /// Draws a frame that nobody sees: what is meant for the screen goes to the render target `screen`.
    virtual void DrawOffScreen(const DrawList& list, const Texture& screen) = 0;

    /// The same, but returns once the work is handed over, for the device to draw beside the frames that follow.
    /// Read waits for whatever is left of it.
    virtual void StartOffScreen(const DrawList& list, const Texture& screen) = 0;

    /// Whether everything started into the render target has been drawn, so that Read would not wait for it.
    virtual bool IsDrawn(const Texture& target) = 0;

    /// What was last drawn into a render target.
    virtual Bitmap Read(const Texture& target) = 0;
};

} // namespace vusk::engine
