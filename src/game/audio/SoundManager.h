#pragma once

#include "game/app/managers/IInitialised.h"
#include "game/audio/AudioDatabase.h"
#include "game/audio/SourcePool.h"

namespace vusk::game {

class AudioManager;

/// How to play a sound. Most callers leave all of it alone.
struct SoundOptions {
    /// Null for one of the sound manager's own.
    engine::AudioSource* source = nullptr;
    /// Takes the place of the sound's own group.
    MixerGroup mixer;
    /// Shares the source of the same clip, if that is playing.
    bool overridePrevious = false;
    bool loop = false;
    /// Starts even while sounds are muted, so that a loop is there when they come back.
    bool alwaysPlay = false;
};

/// Plays sound effects, on sources that it keeps and uses again. Each Play gives the source that plays, or null when
/// nothing does: sounds are muted, the settings are not loaded yet, or the key has no clip. That is never an error.
class SoundManager final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<SoundManager>& type);

    void Initialise() override;
    void Shutdown() override {}

    bool CanPlaySounds() const;

    engine::AudioSource* PlaySoundType(SFXAudioKey key, const SoundOptions& options = {});
    /// A loop on an inactive source starts when that becomes active.
    engine::AudioSource* PlaySound(const Clip& clip, const SoundOptions& options = {});

    /// Plays at a place in the dungeon, fainter the further that is from the middle of the screen.
    engine::AudioSource* Play3DSoundType(SFXAudioKey key, engine::Vec3 position, bool loop = false);
    /// Plays wherever the source stands. For SFXAudioKey::None it gives the source back.
    engine::AudioSource* Play3DSoundType(SFXAudioKey key, SoundOptions options);
    /// An idle spatial source on a node of its own, for the caller to move.
    engine::AudioSource& Get3DAudioSource();

    /// For taps on characters, which must not pile up: dropped while a poke plays, unless `canPlayMultiple`.
    engine::AudioSource* PlayPokeSound(SFXAudioKey key, MixerGroup mixer = nullptr, bool canPlayMultiple = false);
    engine::AudioSource* PlayPokeSound(const Clip& clip, MixerGroup mixer = nullptr, bool canPlayMultiple = false);
    void StopAllPokeSounds() { m_characterPokeSources.StopAll(); }

    /// Stops the key's clips on the manager's own sources.
    void StopSound(SFXAudioKey key, float fadeTime = 0);
    void StopSound(engine::AudioSource& source, float fadeTime);
    void ClearSounds();

    void OnUpdate() override;

private:
    struct Fade {
        engine::Ref<engine::AudioSource> source;
        float fullVolume;
        float seconds;
    };

    engine::AudioSource& CreateNewAudioSource(engine::Node& node) const;
    engine::AudioSource& ChooseSource(const Clip& clip, const SoundOptions& options);
    engine::AudioSource* FreePokeSource(bool canPlayMultiple);
    /// Stops a source that is fading, and gives it its volume back.
    void EndFade(const engine::AudioSource* source);

    MixerGroup m_defaultMixer;
    engine::Asset<AudioDatabase> m_database;

    engine::Ref<AudioManager> m_audioManager;
    SourcePool m_audioSourcePool;
    SourcePool m_3dAudioSourcePool;
    SourcePool m_characterPokeSources;
    std::vector<Fade> m_fadingSources;
};

/// Plays a key through the game's sound manager, if there is one.
engine::AudioSource* PlaySound(SFXAudioKey key);

} // namespace vusk::game
