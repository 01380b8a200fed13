#pragma once

#include "game/audio/ClipList.h"
#include "game/audio/CollectionAudioKey.h"
#include "game/audio/SFXAudioKey.h"
#include "game/audio/SourcePool.h"

namespace vusk::game {

class Character;
struct SoundOptions;

/// Gives a thing in the world voices of its own, which move with it and stop when it is disabled. They copy the
/// settings of a template source; unless told otherwise, a sound loops if that does.
class AudioProducer : public engine::Component {
public:
    static void Describe(engine::Type<AudioProducer>& type);

    /// While false, nothing new starts.
    bool SoundsEnabled() const { return m_soundEnabled; }
    void SetSoundsEnabled(bool enabled) { m_soundEnabled = enabled; }

    void PlaySound(SFXAudioKey key, engine::AudioSource* source = nullptr);
    void PlaySound(SFXAudioKey key, bool loop, bool alwaysPlay);
    engine::AudioSource* PlaySound(const Clip& clip, MixerGroup mixer = nullptr, engine::AudioSource* source = nullptr);

    /// These borrow a source of the sound manager, so the sound outlasts the producer. They play only in the location
    /// that is shown.
    void PlaySoundAtPoint(SFXAudioKey key, engine::Vec3 position, int environmentIndex);
    void PlaySoundAtPoint(CollectionAudioKey key, const Character& character, engine::Vec3 position);

    void StopAllSounds() { m_audioSourcePool.StopAll(); }
    bool AllSoundsFinished() const;

    /// Affects the sources that exist now, not those made later.
    void ToggleMute(bool muted);
    void Mute() { ToggleMute(true); }
    void UnMute() { ToggleMute(false); }

    void OnDisable() override { StopAllSounds(); }

private:
    engine::AudioSource& GetAudioSource();
    void CopyTemplateTo(engine::AudioSource& target) const;
    float DefaultVolume() const { return m_audioSourceTemplate ? m_audioSourceTemplate->Volume() : 1; }
    SoundOptions OptionsFor(engine::AudioSource* source);
    SoundOptions OptionsAt(engine::Vec3 position) const;
    void PlayKey(SFXAudioKey key) { PlaySound(key); }

    engine::Ref<engine::AudioSource> m_audioSourceTemplate;
    engine::Ref<engine::Node> m_audioSourceContainer; ///< Empty for the producer's own node.
    bool m_soundEnabled = true;

    SourcePool m_audioSourcePool;
};

/// Whether what happens in this location can be heard, which is only when it is the one shown.
bool IsLocationAudible(int environmentIndex);

} // namespace vusk::game
