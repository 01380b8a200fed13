/*
 * Turns a character or a trap into the sound key that its visuals name, and plays that key as a
 * poke of the sound manager. Requests by object ask IsBusy first and are dropped while the source
 * that PlayAttack remembered still plays; a request by bare key skips that test. Initialise must
 * come before the first sound, since it fetches the sound manager that plays them.
 */
#include "game/audio/collection/CharacterSoundManager.h"

#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/collectables/traps/Trap.h"

namespace vusk::game {

using engine::AudioSource;

namespace {

const CharacterVisualDefinition* VisualsOf(const Character& character) {
    const auto characters = ManagerCollection::Get<CharacterManager>();
    return characters ? characters->FindVisualsFromDefinition(character) : nullptr;
}

} // namespace

void CharacterSoundManager::Describe(engine::Type<CharacterSoundManager>& type) {
    type.Field("globalAttackAudioMixer", &CharacterSoundManager::m_globalAttackAudioMixer);
}

void CharacterSoundManager::Initialise() {
    m_soundManager = ManagerCollection::Get<SoundManager>();
}

AudioSource* CharacterSoundManager::PlayPokeSound(SFXAudioKey sound) {
    return m_soundManager->PlayPokeSound(sound);
}

// The source is kept for IsBusy, which asks the source, not the clip, whether it plays. A null
// result replaces the former source, and then nothing is blocked.
AudioSource* CharacterSoundManager::PlayAttack(SFXAudioKey sound) {
    m_globalAudioSource = m_soundManager->PlayPokeSound(sound, m_globalAttackAudioMixer);
    return m_globalAudioSource.Get();
}

AudioSource* CharacterSoundManager::PlayPokeSound(const Character* character) {
    const CharacterVisualDefinition* visuals = character && !IsBusy() ? VisualsOf(*character) : nullptr;
    return visuals ? PlayPokeSound(visuals->PokeSound()) : nullptr;
}

AudioSource* CharacterSoundManager::PlayAttackSound(const Character* character) {
    const CharacterVisualDefinition* visuals = character && !IsBusy() ? VisualsOf(*character) : nullptr;
    return visuals ? PlayAttack(visuals->AttackSound()) : nullptr;
}

// Unlike a character's poke, a trap's goes through PlayAttack, so it uses the attack mixer and
// blocks what follows until it ends.
AudioSource* CharacterSoundManager::PlayPokeSound(const Trap* trap) {
    return trap && !IsBusy() ? PlayAttack(trap->Visuals().PokeSound()) : nullptr;
}

AudioSource* CharacterSoundManager::PlayAttackSound(const Trap* trap) {
    return trap && !IsBusy() ? PlayAttack(trap->Visuals().AttackSound()) : nullptr;
}

// Null, or a collectable of another kind, matches neither cast and stays silent.
void CharacterSoundManager::PlayAttackSoundForCollectable(const ICollectable* collectable) {
    if (const auto* character = dynamic_cast<const Character*>(collectable)) {
        PlayAttackSound(character);
    } else if (const auto* trap = dynamic_cast<const Trap*>(collectable)) {
        PlayAttackSound(trap);
    }
}

} // namespace vusk::game
