#pragma once

#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Initialises the listed objects of the game scene, once both the scene and the profile are ready.
class GameSceneInitialiser final : public SingletonInstance<GameSceneInitialiser>, public IInitialised {
public:
    static void Describe(engine::Type<GameSceneInitialiser>& type);

    void Initialise() override { CallEach(&IInitialised::Initialise); }
    void Shutdown() override { CallEach(&IInitialised::Shutdown); }

private:
    void CallEach(void (IInitialised::*step)()) const;

    std::vector<engine::Ref<engine::Node>> m_objectsToInitialise;
};

} // namespace vusk::game
