#pragma once

#include "engine/audio/AudioSource.h"
#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

/// Lets a room's animations play sounds on a fixed set of sources. While all are busy, further sounds are dropped.
class RoomSoundController final : public engine::Component {
public:
    static void Describe(engine::Type<RoomSoundController>& type);

    void PlayTest(SFXAudioKey key);

    void OnEnable() override;

private:
    std::vector<engine::Ref<engine::AudioSource>> m_audioSources;
};

} // namespace vusk::game
