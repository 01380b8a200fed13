#include "game/dungeon/Cameras.h"

#include "engine/canvas/Canvas.h"
#include "engine/scene/Scenes.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using namespace engine;

void Cameras::Describe(Type<Cameras>& type) {
    type.Field("environmentCamera", &Cameras::m_environmentCamera)
        .Field("uiCamera", &Cameras::m_uiCamera)
        .Field("mainCanvas", &Cameras::m_mainCanvas)
        .Field("isDebugSafeArea", &Cameras::m_isDebugSafeArea);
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

Canvas* Cameras::MainCanvas() {
    if (!m_mainCanvas) {
        Vorlan::ZVKLog::Warning("MainCanvas not set up in Cameras");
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
