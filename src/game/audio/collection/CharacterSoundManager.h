#pragma once

#include "engine/audio/AudioSource.h"
#include "game/app/managers/IInitialised.h"
#include "game/app/managers/SingletonInstance.h"
#include "game/audio/ClipList.h"
#include "game/audio/SFXAudioKey.h"

namespace vusk::game {

class Character;
class ICollectable;
class SoundManager;
class Trap;

/// Plays the poke and attack sounds that the visual tables name for monsters, heroes and traps. They all go through
/// the sound manager's pokes, so that at most one of them sounds at a time.
class CharacterSoundManager final : public SingletonInstance<CharacterSoundManager>, public IInitialised {
public:
    static void Describe(engine::Type<CharacterSoundManager>& type);

    void Initialise() override;
    void Shutdown() override {}

    engine::AudioSource* PlayPokeSound(const Character* character);
    engine::AudioSource* PlayPokeSound(const Trap* trap);
    engine::AudioSource* PlayPokeSound(SFXAudioKey sound);
    /// Attacks sound through the attack mixer, and block further pokes and attacks until they end.
    engine::AudioSource* PlayAttackSound(const Character* character);
    engine::AudioSource* PlayAttackSound(const Trap* trap);
    void PlayAttackSoundForCollectable(const ICollectable* collectable);

private:
    bool IsBusy() const { return m_globalAudioSource && m_globalAudioSource->IsPlaying(); }
    engine::AudioSource* PlayAttack(SFXAudioKey sound);

    MixerGroup m_globalAttackAudioMixer;

    engine::Ref<SoundManager> m_soundManager;
    engine::Ref<engine::AudioSource> m_globalAudioSource;
};

} // namespace vusk::game
