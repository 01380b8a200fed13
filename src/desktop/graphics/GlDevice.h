#pragma once

#include "engine/device/IGraphicsDevice.h"

#include <memory>
#include <optional>
#include <unordered_map>

namespace vusk::desktop {

class GlPainter;
class IGlSurface;

/// Draws with OpenGL ES 3 on a surface, which must outlive it. GL is not touched before the first drawing.
class GlDevice final : public engine::IGraphicsDevice {
public:
    /// Without `textureSlots` the device takes as many as suit its driver.
    explicit GlDevice(IGlSurface& surface, std::optional<int> textureSlots = {});
    ~GlDevice() override;

    bool ShowsFrames() const override;
    int TextureSlots() override;
    void Show(const engine::DrawList& list) override;
    void DrawOffScreen(const engine::DrawList& list, const engine::Texture& screen) override;
    void StartOffScreen(const engine::DrawList& list, const engine::Texture& screen) override;
    bool IsDrawn(const engine::Texture& target) override;
    engine::Bitmap Read(const engine::Texture& target) override;

private:
    /// Also makes the context current.
    GlPainter& Painter();
    void ForgetFence(const engine::Texture& target);

    struct Fence;

    IGlSurface& m_surface;
    std::optional<int> m_textureSlots;
    std::unique_ptr<GlPainter> m_painter;
    /// For each render target drawn beside the frames, the fence that the driver passes once it is drawn.
    std::unordered_map<const engine::Texture*, std::unique_ptr<Fence>> m_fences;
};

} // namespace vusk::desktop
