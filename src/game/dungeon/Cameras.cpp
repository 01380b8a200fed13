/*
 * Hands out the scene's cameras and main canvas and works out which part of the screen is free of
 * notches. The camera getters return null after their warning, so callers must check.
 * ConformToViewportRect also stores its result, which IsIphoneX reads; until it has run, the
 * defaults of 0 and 1 describe a screen without a notch.
 */
#include "game/dungeon/Cameras.h"

#include "base/Format.h"
#include "engine/canvas/Canvas.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using namespace engine;

void Cameras::Describe(Type<Cameras>& type) {
    type.Field("environmentCamera", &Cameras::m_environmentCamera)
        .Field("uiCamera", &Cameras::m_uiCamera)
        .Field("iPhoneXCamera", &Cameras::m_iPhoneXCamera)
        .Field("mainCanvas", &Cameras::m_mainCanvas)
        .Field("isDebugSafeArea", &Cameras::m_isDebugSafeArea)
        .Field("isIphoneXDebug", &Cameras::m_isIphoneXDebug);
}

Rect Cameras::ViewportFor(const Rect& safeArea, float height, bool simulateNotch) {
    // A notch of 102 pixels at the top and a home bar below a 2304-pixel-high safe part.
    const float viewY = simulateNotch ? 1 - 2304 / height : 1 - safeArea.max.y / height;
    // The end of the viewport comes to 1 minus the second inset, whatever viewY is. On a height of
    // 2436 the simulated viewport runs from 0.054 to 0.958; a safe area that fills the screen
    // gives 0 to 1. The height must not be zero.
    const float viewH = simulateNotch ? 1 - (viewY + 102 / height) : 1 - (viewY + safeArea.min.y / height);
    return Rect{{0, viewY}, {1, viewY + viewH}};
}

Rect Cameras::ConformToViewportRect() {
    m_safeArea = Screen::SafeArea();
    const Rect viewport = ViewportFor(m_safeArea, Screen::Size().y, m_isIphoneXDebug);
    m_viewY = viewport.min.y;
    m_viewH = viewport.Height();
    return viewport;
}

std::string Cameras::RetrieveScreenResInfo() {
    // Measured afresh, so that the text shows the present screen and not the last stored values.
    ConformToViewportRect();
    return Format(
        "viewH:   {0}\nviewY:   {1}\nsafeArea:   {2}, {3}, {4}, {5}\nsafeArea.yMin:   {6}\nsafeArea.yMax:   {7}\n"
        "Screen.width:   {8}\nScreen.height:   {9}",
        m_viewH, m_viewY, m_safeArea.min.x, m_safeArea.min.y, m_safeArea.Width(), m_safeArea.Height(), m_safeArea.min.y,
        m_safeArea.max.y, Screen::Width(), Screen::Height());
}

Camera* Cameras::EnvironmentCamera() const {
    if (!m_environmentCamera) {
        Vorlan::ZVKLog::Warning("EnvironmentCamera not set up in Cameras");
    }
    return m_environmentCamera.Get();
}

Camera* Cameras::UICamera() const {
    if (!m_uiCamera) {
        Vorlan::ZVKLog::Warning("UICamera not set up in Cameras");
    }
    return m_uiCamera.Get();
}

Camera* Cameras::IPhoneXCamera() const {
    if (!m_iPhoneXCamera) {
        Vorlan::ZVKLog::Warning("IPhoneXCamera not set up in Cameras");
    }
    return m_iPhoneXCamera.Get();
}

Canvas* Cameras::MainCanvas() {
    if (!m_mainCanvas) {
        Vorlan::ZVKLog::Warning("MainCanvas not set up in Cameras");
        // The search runs only while no canvas is held, and a find is kept for later calls. If no
        // canvas has the tag, the result is null and the next call warns and searches again.
        for (Canvas* canvas : Scenes::FindComponents<Canvas>(Search::All)) {
            if (canvas->GetNode().Tag() == "MainCanvas") {
                m_mainCanvas = canvas;
                break;
            }
        }
    }
    return m_mainCanvas.Get();
}

} // namespace vusk::game
