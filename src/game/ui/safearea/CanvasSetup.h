#pragma once

#include "engine/scene/Component.h"

namespace vusk::game {

/// Has its canvas drawn through the interface camera of the scene's Cameras, on the main canvas's sorting layer.
/// Without Cameras the canvas only changes its mode and keeps its camera and layer; without a canvas nothing happens.
class CanvasSetup final : public engine::Component {
public:
    void OnCreate() override;
};

} // namespace vusk::game
