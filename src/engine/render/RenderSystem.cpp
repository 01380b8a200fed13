/*
 * Builds one draw list from the cameras and the queue, and hands it to the graphics device for a
 * frame, a capture or a read of a render target. Each entry point looks the device up afresh and
 * does without it when there is none. The list is a member that every build fills again, so it is
 * handed on at once.
 */
#include "engine/render/RenderSystem.h"

#include "engine/Engine.h"
#include "engine/device/IGraphicsDevice.h"
#include "engine/render/Camera.h"

#include <utility>

namespace vusk::engine {

void RenderSystem::ShowFrame() {
    auto* device = FindService<IGraphicsDevice>();
    if (device && device->ShowsFrames()) {
        device->Show(BuildDrawList(device->TextureSlots()));
    }
}

Bitmap RenderSystem::CaptureScreen(int width, int height) {
    auto* device = FindService<IGraphicsDevice>();
    if (!device) {
        return {width, height};
    }
    const Texture screen(width, height);
    device->DrawOffScreen(BuildDrawList(device->TextureSlots()), screen);
    return device->Read(screen);
}

ScreenCapture RenderSystem::StartCapture(int width, int height) {
    auto* device = FindService<IGraphicsDevice>();
    if (!device) {
        return {width, height, nullptr};
    }
    auto screen = std::make_shared<const Texture>(width, height);
    device->StartOffScreen(BuildDrawList(device->TextureSlots()), *screen);
    return {width, height, std::move(screen)};
}

bool ScreenCapture::IsDrawn() const {
    auto* device = FindService<IGraphicsDevice>();
    // With no target or no device Take has nothing to wait for, so this counts as drawn.
    return !m_target || !device || device->IsDrawn(*m_target);
}

Bitmap ScreenCapture::Take() {
    auto* device = FindService<IGraphicsDevice>();
    // Empties m_target, so a second Take gives a blank picture.
    const std::shared_ptr<const Texture> target = std::exchange(m_target, nullptr);
    if (!target || !device) {
        return {m_width, m_height};
    }
    return device->Read(*target);
}

Bitmap RenderSystem::Read(const Texture& target) {
    auto* device = FindService<IGraphicsDevice>();
    if (!device) {
        return {target.Width(), target.Height()};
    }
    // The passes that go to the screen land in a single pixel here, since only what the cameras
    // draw into their own targets is wanted.
    device->DrawOffScreen(BuildDrawList(device->TextureSlots()), Texture(1, 1));
    return device->Read(target);
}

const DrawList& RenderSystem::BuildDrawList(int textureSlots) {
    m_batcher.Begin(m_list, textureSlots);
    SortCameras();
    for (const Camera* camera : m_cameras) {
        if (const View view = camera->GetView(); !view.viewport.IsEmpty()) {
            m_batcher.BeginPass(view, camera->Target().get(), camera->ClearColor());
            m_queue.Draw(view, m_batcher);
        }
    }
    const View overlay = View::Overlay();
    // Comes after every camera, so the overlay lies on top of what they drew to the screen.
    m_batcher.BeginPass(overlay, nullptr, {});
    m_queue.Draw(overlay, m_batcher);
    return m_list;
}

void RenderSystem::SortCameras() {
    // Targets come first, since the screen may show them. A stable sort allocates, so it runs only when it must.
    const auto turnOf = [](const Camera* camera) { return std::pair(camera->Target() == nullptr, camera->Depth()); };
    // A camera with a target gives false, which sorts before true: one with a target at depth 5
    // draws before a screen camera at depth -1. Cameras with equal turns keep the order they have.
    if (!std::ranges::is_sorted(m_cameras, {}, turnOf)) {
        std::ranges::stable_sort(m_cameras, {}, turnOf);
    }
}

} // namespace vusk::engine
