/*
 * Turns a key or a clip into a playing source. A key is looked up in the database for a clip and a
 * mixer, then PlaySound picks a source, resets it and starts it. Plain, spatial and poke sounds
 * each have a pool, from which silent sources are reused. Fades run beside the pools: OnUpdate
 * lowers the volume, and EndFade stops the source and restores it, which must happen before the
 * source plays anything else.
 */
#include "game/audio/SoundManager.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioManager.h"

namespace vusk::game {

using engine::AudioSource;

void SoundManager::Describe(engine::Type<SoundManager>& type) {
    type.Field("defaultMixer", &SoundManager::m_defaultMixer).Field("database", &SoundManager::m_database);
}

void SoundManager::Initialise() {
    m_audioManager = ManagerCollection::Get<AudioManager>();
}

// False until Initialise has run, as there is no audio manager before that.
bool SoundManager::CanPlaySounds() const {
    return m_audioManager && m_audioManager->IsLoaded() && !m_audioManager->SoundsMuted();
}

AudioSource* SoundManager::PlaySoundType(SFXAudioKey key, const SoundOptions& options) {
    const AudioClipGroup* group = options.alwaysPlay || CanPlaySounds() ? m_database->Find(key) : nullptr;
    if (!group) {
        return nullptr;
    }
    // The caller's mixer goes before the group's; if neither is set, PlaySound falls back on the
    // default one.
    SoundOptions routed = options;
    routed.mixer = options.mixer ? options.mixer : group->mixer;
    return PlaySound(group->clips.GetRandomSound(), routed);
}

AudioSource* SoundManager::PlaySound(const Clip& clip, const SoundOptions& options) {
    // Checked here again because callers with a clip of their own do not come through
    // PlaySoundType.
    if (!clip || !(options.alwaysPlay || CanPlaySounds())) {
        return nullptr;
    }
    AudioSource& source = ChooseSource(clip, options);
    // Without this, OnUpdate would go on lowering the new sound and then stop it.
    EndFade(&source);
    source.SetPitch(1);
    // Set for one-shots too, since ChooseSource and StopSound recognise a playing source by its
    // clip.
    source.SetClip(clip);
    source.SetLoop(options.loop);
    source.SetOutput(options.mixer ? options.mixer : m_defaultMixer);
    if (!options.loop) {
        source.PlayOneShot(clip);
    } else if (source.GetNode().IsActive()) {
        source.Play();
    } else {
        source.SetPlayOnEnable(true);
    }
    return &source;
}

// A source from the caller wins over sharing, and sharing looks only at the plain pool, not at
// spatial or poke sources.
AudioSource& SoundManager::ChooseSource(const Clip& clip, const SoundOptions& options) {
    if (options.source) {
        return *options.source;
    }
    for (const auto& source : m_audioSourcePool.Sources()) {
        if (options.overridePrevious && source->IsPlaying() && source->Clip() == clip) {
            return *source;
        }
    }
    return m_audioSourcePool.Idle([this] { return &CreateNewAudioSource(GetNode()); });
}

AudioSource& SoundManager::CreateNewAudioSource(engine::Node& node) const {
    auto& source = node.AddComponent<AudioSource>();
    source.SetOutput(m_defaultMixer);
    return source;
}

// Each source sits on a child node, so that moving one leaves the others in place. Nothing
// reserves it: until it plays, the next call can return the same one.
AudioSource& SoundManager::Get3DAudioSource() {
    AudioSource& source =
        m_3dAudioSourcePool.Idle([this] { return &CreateNewAudioSource(engine::Node::Create("3DSound", &GetNode())); });
    // The last to borrow it may have given it the settings of a template.
    source.SetPlacement({.spatialBlend = 1, .rolloff = engine::Rolloff::Linear, .maxDistance = 600});
    source.SetVolume(1);
    return source;
}

AudioSource* SoundManager::Play3DSoundType(SFXAudioKey key, engine::Vec3 position, bool loop) {
    AudioSource& source = Get3DAudioSource();
    source.GetNode().SetPosition(position);
    return PlaySoundType(key, {.source = &source, .loop = loop});
}

AudioSource* SoundManager::Play3DSoundType(SFXAudioKey key, SoundOptions options) {
    if (key == SFXAudioKey::None) {
        // Returns before a source is borrowed, so the result is null if the caller gave none.
        return options.source;
    }
    options.source = options.source ? options.source : &Get3DAudioSource();
    return PlaySoundType(key, options);
}

AudioSource* SoundManager::FreePokeSource(bool canPlayMultiple) {
    const auto& sources = m_characterPokeSources.Sources();
    // Idle hands out the first silent source, so a poke that must not pile up uses the front one
    // or is dropped.
    if (!canPlayMultiple && !sources.empty() && sources.front()->IsPlaying()) {
        return nullptr;
    }
    return &m_characterPokeSources.Idle([this] { return &CreateNewAudioSource(GetNode()); });
}

AudioSource* SoundManager::PlayPokeSound(SFXAudioKey key, MixerGroup mixer, bool canPlayMultiple) {
    AudioSource* source = FreePokeSource(canPlayMultiple);
    return source ? PlaySoundType(key, {.source = source, .mixer = std::move(mixer)}) : nullptr;
}

AudioSource* SoundManager::PlayPokeSound(const Clip& clip, MixerGroup mixer, bool canPlayMultiple) {
    AudioSource* source = FreePokeSource(canPlayMultiple);
    return source ? PlaySound(clip, {.source = source, .mixer = std::move(mixer)}) : nullptr;
}

// Sounds on spatial, poke or callers' sources play on, even with the same clip. A key without a
// group stops nothing.
void SoundManager::StopSound(SFXAudioKey key, float fadeTime) {
    const AudioClipGroup* group = m_database->Find(key);
    for (const auto& source : m_audioSourcePool.Sources()) {
        if (group && source->IsPlaying() && group->clips.Contains(source->Clip())) {
            StopSound(*source, fadeTime);
        }
    }
}

void SoundManager::StopSound(AudioSource& source, float fadeTime) {
    if (fadeTime <= 0) {
        source.Stop();
    } else if (std::ranges::none_of(m_fadingSources, [&](const Fade& fade) { return fade.source == &source; })) {
        m_fadingSources.push_back({source, source.Volume(), fadeTime});
    }
}

void SoundManager::ClearSounds() {
    // Fades end first, so that their sources get their volume back; each pass removes one entry.
    // Spatial and poke sources that are not fading play on.
    while (!m_fadingSources.empty()) {
        EndFade(m_fadingSources.back().source.Get());
    }
    m_audioSourcePool.StopAll();
}

void SoundManager::OnUpdate() {
    // Loops over a copy, because EndFade erases from the list.
    for (const auto& [source, fullVolume, seconds] : std::vector(m_fadingSources)) {
        if (source) {
            // The step depends on the volume at the start: 0.8 over 2 seconds loses 0.2 in a frame
            // of 0.5. Unscaled time keeps fades going at their own pace when game time is slowed.
            source->SetVolume(source->Volume() - fullVolume * engine::Time::UnscaledDelta() / seconds);
        }
        if (!source || source->Volume() == 0) {
            EndFade(source.Get());
        }
    }
}

void SoundManager::EndFade(const AudioSource* source) {
    const auto fade = std::ranges::find_if(m_fadingSources, [=](const Fade& each) { return each.source == source; });
    if (fade == m_fadingSources.end()) {
        return;
    }
    if (fade->source) {
        // Stopped before the volume returns, so that the sound does not flare up at the end.
        fade->source->Stop();
        fade->source->SetVolume(fade->fullVolume);
    }
    m_fadingSources.erase(fade);
}

AudioSource* PlaySound(SFXAudioKey key) {
    const auto manager = ManagerCollection::Get<SoundManager>();
    return manager ? manager->PlaySoundType(key) : nullptr;
}

} // namespace vusk::game
