#pragma once

#include "engine/render/Camera.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// The cameras of the game scene.
class Cameras final : public SingletonInstance<Cameras> {
public:
    // TODO(dungeon): the scene has no cameras yet.
    engine::Camera* EnvironmentCamera() const { return nullptr; }
};

} // namespace vusk::game
