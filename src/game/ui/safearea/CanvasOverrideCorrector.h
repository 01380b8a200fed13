#pragma once

#include "engine/render/Drawable.h"

namespace vusk::game {

/// Puts its canvas on a sorting layer of its own when it wakes, the interface's unless it says otherwise.
class CanvasOverrideCorrector final : public engine::Component {
public:
    static void Describe(engine::Type<CanvasOverrideCorrector>& type);

    void OnCreate() override;

private:
    engine::SortingLayer m_overrideSortingLayerName = engine::SortingLayer::UI;
};

} // namespace vusk::game
