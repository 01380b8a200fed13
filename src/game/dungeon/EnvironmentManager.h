#pragma once

#include "base/Event.h"
#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

class AudioProducer;

/// Builds and shows the dungeon, one location at a time.
class EnvironmentManager final : public SingletonInstance<EnvironmentManager> {
public:
    // TODO(dungeon): there is no dungeon yet.
    int CurrentEnvironmentIndex() const { return 0; }
    AudioProducer* TopSoundController() const { return nullptr; }

    Event<> OnEnvironmentIndexChanged;
};

} // namespace vusk::game
