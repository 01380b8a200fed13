/*
 * Sets the scaler's match to 0 or 1, never a blend, by comparing the screen's width over height
 * with the midway field.
 */
#include "game/ui/safearea/CanvasScaleController.h"

#include "engine/canvas/CanvasScaler.h"
#include "engine/render/Screen.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

using namespace engine;

void CanvasScaleController::Describe(Type<CanvasScaleController>& type) {
    type.Field("midway", &CanvasScaleController::m_midway);
}

void CanvasScaleController::OnStart() {
    m_scaler = GetComponent<CanvasScaler>();
    if (!m_scaler) {
        Vorlan::ZVKLog::Error("CanvasScaleController on {0} has no CanvasScaler", GetNode().Path());
        return;
    }
    Decide();
}

void CanvasScaleController::OnUpdate() {
    if (m_scaler && Screen::Size() != m_decidedFor) {
        Decide();
    }
}

void CanvasScaleController::Decide() {
    m_decidedFor = Screen::Size();
    const float aspect = static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height());
    // At the default midway of 0.5625, 1080 by 1920 is not above it and gives 0; 1536 by 2048 is
    // 0.75 and gives 1.
    m_scaler->SetMatchWidthOrHeight(aspect > m_midway ? 1.0f : 0.0f);
}

} // namespace vusk::game
