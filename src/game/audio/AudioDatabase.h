#pragma once

#include "game/audio/ClipList.h"
#include "game/audio/SFXAudioKey.h"

#include <map>

namespace vusk::game {

/// The clips of one sound.
struct AudioClipGroup {
    static void Describe(engine::Type<AudioClipGroup>& type);

    ClipList clips;
    MixerGroup mixer; ///< Empty for the sound manager's default.
};

/// Says what each SFXAudioKey sounds like. An asset, named after its document.
class AudioDatabase {
public:
    static std::shared_ptr<AudioDatabase> LoadAsset(std::string_view name);

    const AudioClipGroup* Find(SFXAudioKey key) const;

private:
    std::map<SFXAudioKey, AudioClipGroup> m_audioClips;
};

} // namespace vusk::game
