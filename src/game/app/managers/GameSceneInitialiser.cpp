/*
 * Runs Initialise or Shutdown on the listed nodes, in list order for both, through one shared loop
 * that passes over a gone node or one without IInitialised.
 */
#include "game/app/managers/GameSceneInitialiser.h"

namespace vusk::game {

void GameSceneInitialiser::Describe(engine::Type<GameSceneInitialiser>& type) {
    type.Field("objectsToInitialise", &GameSceneInitialiser::m_objectsToInitialise);
}

void GameSceneInitialiser::CallEach(void (IInitialised::*step)()) const {
    for (const engine::Ref<engine::Node>& object : m_objectsToInitialise) {
        if (IInitialised* initialised = object ? object->GetComponent<IInitialised>() : nullptr) {
            (initialised->*step)();
        }
    }
}

} // namespace vusk::game
