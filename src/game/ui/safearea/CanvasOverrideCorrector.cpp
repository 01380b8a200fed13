/*
 * Moves the canvas on its own node to the sorting layer held in its field, once, at creation; a
 * node without a canvas is left alone.
 */
#include "game/ui/safearea/CanvasOverrideCorrector.h"

#include "engine/canvas/Canvas.h"

namespace vusk::game {

using namespace engine;

void CanvasOverrideCorrector::Describe(Type<CanvasOverrideCorrector>& type) {
    type.Field("overrideSortingLayerName", &CanvasOverrideCorrector::m_overrideSortingLayerName);
}

void CanvasOverrideCorrector::OnCreate() {
    if (auto* canvas = GetComponent<Canvas>()) {
        canvas->SetSortingLayer(m_overrideSortingLayerName);
    }
}

} // namespace vusk::game
