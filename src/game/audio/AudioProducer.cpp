/*
 * Plays sounds for one node by giving SoundManager a source and its options. An ordinary sound
 * uses the caller's source or an idle one from this producer's pool; a sound at a point borrows a
 * 3D source from SoundManager. Pool sources copy the template once, when they are made, but
 * borrowed ones copy it at each use. The playing methods test m_soundEnabled before they take a
 * source, so a disabled producer occupies none.
 */
#include "game/audio/AudioProducer.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/collectables/characters/Character.h"
#include "game/dungeon/EnvironmentManager.h"

namespace vusk::game {

using engine::AudioSource;

namespace {

SoundManager& Sounds() {
    return *ManagerCollection::Get<SoundManager>();
}

} // namespace

void AudioProducer::Describe(engine::Type<AudioProducer>& type) {
    type.Field("audioSourceTemplate", &AudioProducer::m_audioSourceTemplate)
        .Field("audioSourceContainer", &AudioProducer::m_audioSourceContainer)
        .Field("soundEnabled", &AudioProducer::m_soundEnabled)
        .Action("PlaySound", &AudioProducer::PlayKey);
}

void AudioProducer::PlaySound(SFXAudioKey key, AudioSource* source) {
    if (m_soundEnabled) {
        Sounds().PlaySoundType(key, OptionsFor(source));
    }
}

void AudioProducer::PlaySound(SFXAudioKey key, bool loop, bool alwaysPlay) {
    if (m_soundEnabled) {
        // The caller decides about looping here, so the template's flag, which OptionsFor would
        // use, plays no part.
        Sounds().PlaySoundType(key, {.source = &GetAudioSource(), .loop = loop, .alwaysPlay = alwaysPlay});
    }
}

AudioSource* AudioProducer::PlaySound(const Clip& clip, MixerGroup mixer, AudioSource* source) {
    if (!m_soundEnabled) {
        // Callers must expect null, which is what a disabled producer returns.
        return nullptr;
    }
    SoundOptions options = OptionsFor(source);
    options.mixer = std::move(mixer);
    return Sounds().PlaySound(clip, options);
}

void AudioProducer::PlaySoundAtPoint(SFXAudioKey key, engine::Vec3 position, int environmentIndex) {
    // Tested before OptionsAt, so a sound in a location that is not shown takes no 3D source.
    if (m_soundEnabled && IsLocationAudible(environmentIndex)) {
        Sounds().Play3DSoundType(key, OptionsAt(position));
    }
}

void AudioProducer::PlaySoundAtPoint(CollectionAudioKey key, const Character& character, engine::Vec3 position) {
    const auto voices = CollectionSoundManager::Instance();
    if (m_soundEnabled && voices && IsLocationAudible(character.EnvironmentIndex())) {
        const SoundOptions options = OptionsAt(position);
        // Only the source and the loop flag are passed on from the options.
        voices->Play3DSoundType(key, &character, options.source, false, options.loop);
    }
}

SoundOptions AudioProducer::OptionsFor(AudioSource* source) {
    // One of our own may still have the flag of its last sound, and a blow that repeats for ever is a poor joke.
    const bool loop = source ? source->Loop() : m_audioSourceTemplate && m_audioSourceTemplate->Loop();
    return {.source = source ? source : &GetAudioSource(), .loop = loop};
}

SoundOptions AudioProducer::OptionsAt(engine::Vec3 position) const {
    AudioSource& source = Sounds().Get3DAudioSource();
    CopyTemplateTo(source);
    source.GetNode().SetPosition(position);
    // Without a template nothing was copied, so the borrowed source may carry the flag of an
    // earlier user. The first test makes that case false.
    return {.source = &source, .loop = m_audioSourceTemplate && source.Loop()};
}

AudioSource& AudioProducer::GetAudioSource() {
    // The function passed in makes a new source when the pool has none idle, on the container if
    // there is one and otherwise on this producer's own node.
    return m_audioSourcePool.Idle([this] {
        auto& source = (m_audioSourceContainer ? *m_audioSourceContainer : GetNode()).AddComponent<AudioSource>();
        CopyTemplateTo(source);
        return &source;
    });
}

void AudioProducer::CopyTemplateTo(AudioSource& target) const {
    if (m_audioSourceTemplate) {
        target.SetPlayOnEnable(m_audioSourceTemplate->PlayOnEnable());
        target.SetOutput(m_audioSourceTemplate->Output());
        target.SetPlacement(m_audioSourceTemplate->GetPlacement());
        target.SetLoop(m_audioSourceTemplate->Loop());
        target.SetVolume(DefaultVolume());
    }
}

bool AudioProducer::AllSoundsFinished() const {
    // True for an empty pool. Sources supplied by callers and borrowed 3D sources are not counted.
    return std::ranges::none_of(m_audioSourcePool.Sources(), [](const auto& source) { return source->IsPlaying(); });
}

void AudioProducer::ToggleMute(bool muted) {
    for (const auto& source : m_audioSourcePool.Sources()) {
        // Changes the volume only. A muted sound runs on and is heard again from wherever it has
        // got to.
        source->SetVolume(muted ? 0 : DefaultVolume());
    }
}

bool IsLocationAudible(int environmentIndex) {
    const auto dungeon = EnvironmentManager::Instance();
    // Without a dungeon no location is audible, so sounds at a point are dropped.
    return dungeon && dungeon->CurrentEnvironmentIndex() == environmentIndex;
}

} // namespace vusk::game
