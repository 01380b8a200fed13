#pragma once

#include "engine/render/Camera.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::engine {
class Canvas;
}

namespace vusk::game {

/// The cameras of the game scene, and the canvas that the others take their sorting layer from.
class Cameras final : public SingletonInstance<Cameras> {
public:
    static void Describe(engine::Type<Cameras>& type);

    /// The perspective camera that looks at the dungeon and draws the rooms' canvases. A warning when there is none.
    engine::Camera* EnvironmentCamera() const;

    /// The camera through which the interface's canvases are drawn. A warning when there is none.
    engine::Camera* UICamera() const;

    /// The camera that fills the strips of a notched screen around the safe viewport. A warning when there is none.
    engine::Camera* IPhoneXCamera() const;

    /// The main interface canvas; when none is set, the one on the node tagged "MainCanvas", with a warning.
    engine::Canvas* MainCanvas();

    /// The part of the screen, from 0 to 1, that a camera may draw on without going under a notch or a home bar.
    engine::Rect ConformToViewportRect();
    /// The same for a safe area in pixels on a screen `height` pixels high; a made-up notch when `simulateNotch`.
    static engine::Rect ViewportFor(const engine::Rect& safeArea, float height, bool simulateNotch);
    bool IsIphoneX() const { return m_viewY > 0 || m_viewH < 1 || m_isIphoneXDebug; }
    /// For the debug screen.
    std::string RetrieveScreenResInfo();

    /// Fits the canvases to a made-up safe area with room for a notch and a home bar, to try a screen on a desktop.
    bool IsDebugSafeArea() const { return m_isDebugSafeArea; }
    void SetDebugSafeArea(bool simulated) { m_isDebugSafeArea = simulated; }

private:
    engine::Ref<engine::Camera> m_environmentCamera;
    engine::Ref<engine::Camera> m_uiCamera;
    engine::Ref<engine::Camera> m_iPhoneXCamera;
    engine::Ref<engine::Canvas> m_mainCanvas;
    bool m_isDebugSafeArea = false;
    bool m_isIphoneXDebug = false;
    engine::Rect m_safeArea;
    float m_viewY = 0;
    float m_viewH = 1;
};

} // namespace vusk::game
