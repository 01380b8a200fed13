#pragma once

#include "engine/render/Batcher.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawQueue.h"

#include <memory>

namespace vusk::engine {

class Camera;

/// A picture of the screen that the graphics device draws beside the frames that follow the one that asked for it.
/// It shows the screen as it was when it was asked for, however late it is taken.
class ScreenCapture {
public:
    /// Whether the device has finished it, so that Take would not wait.
    bool IsDrawn() const;

    /// The picture, waiting for whatever is left of its drawing; blank with no graphics device. Once only.
    Bitmap Take();

    /// Whether no graphics device was there to draw it, so that Take can only give a blank picture of its size.
    bool IsBlank() const { return !m_target; }

private:
    friend class RenderSystem;
    ScreenCapture(int width, int height, std::shared_ptr<const Texture> target)
        : m_width(width), m_height(height), m_target(std::move(target)) {}

    int m_width;
    int m_height;
    std::shared_ptr<const Texture> m_target;
};

/// Turns the enabled cameras and drawables into draw lists for the graphics device. Reached by Global<RenderSystem>().
class RenderSystem {
public:
    /// Draws for the player, if the device has anyone watching. The engine calls this once a frame.
    void ShowFrame();

    /// Draws the screen now, stretched to any size, and gives the picture. Canvases show as they were last laid out.
    /// With no graphics device the picture is blank.
    Bitmap CaptureScreen(int width, int height);

    /// The same picture, drawn beside the frames to come: the frame that asks pays only for handing it over.
    ScreenCapture StartCapture(int width, int height);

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
