/*
 * Switches its canvas to camera mode at creation, then takes over the interface camera and the
 * main canvas's sorting layer, which is read once, so later changes to it are not followed.
 */
#include "game/ui/safearea/CanvasSetup.h"

#include "engine/canvas/Canvas.h"
#include "game/dungeon/Cameras.h"

namespace vusk::game {

using namespace engine;

void CanvasSetup::OnCreate() {
    auto* canvas = GetComponent<Canvas>();
    if (!canvas) {
        return;
    }
    canvas->SetMode(RenderMode::Camera);
    Cameras* cameras = Cameras::Instance().Get();
    if (Camera* camera = cameras ? cameras->UICamera() : nullptr) {
        canvas->SetWorldCamera(camera);
        if (const Canvas* main = cameras->MainCanvas()) {
            canvas->SetSortingLayer(main->GetSortingLayer());
        }
    }
}

} // namespace vusk::game
