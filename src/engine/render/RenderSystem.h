#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawQueue.h"

namespace vusk::engine {

class Camera;

/// Turns the enabled cameras and drawables into draw lists for the graphics device. Reached by Global<RenderSystem>().
class RenderSystem {
public:
    /// Draws for the player, if the device has anyone watching. The engine calls this once a frame.
    void ShowFrame();

    /// Draws the screen now, stretched to any size, and gives the picture. Canvases show as they were last laid out.
    /// With no graphics device the picture is blank.
    Bitmap CaptureScreen(int width, int height);

    /// Has the cameras draw now, and gives what that leaves in a render target. Blank with no graphics device.
    Bitmap Read(const Texture& target);

    /// The scene as it is now. Good until the next call, or until the scene changes.
    const DrawList& BuildDrawList(int textureSlots = DrawList::MAX_TEXTURES);

    /// The enabled cameras.
    const std::vector<Camera*>& Cameras() const { return m_cameras; }
    void Add(Camera& camera) { m_cameras.push_back(&camera); }
    void Remove(Camera& camera) { std::erase(m_cameras, &camera); }

    /// The drawables that are in no sorting group.
    DrawQueue& Queue() { return m_queue; }

private:
    void SortCameras();

    std::vector<Camera*> m_cameras;
    DrawQueue m_queue;
    Batcher m_batcher;
    DrawList m_list;
};

} // namespace vusk::engine
