#pragma once

#include "desktop/graphics/IGlSurface.h"

namespace vusk::desktop {

/// A GL context that needs no display, for screenshots and tests. It is made on first use, so a run that never draws
/// does not pay for loading a driver.
class OffScreenSurface final : public IGlSurface {
public:
    OffScreenSurface() = default;
    OffScreenSurface(const OffScreenSurface&) = delete;
    OffScreenSurface& operator=(const OffScreenSurface&) = delete;
    ~OffScreenSurface() override;

    bool IsWindow() const override { return false; }
    void MakeCurrent() override;
    PixelArea PictureArea() const override { return {}; }
    void SwapBuffers() override {}

private:
    void CreateContext();

    void* m_display = nullptr;
    void* m_context = nullptr;
};

} // namespace vusk::desktop
