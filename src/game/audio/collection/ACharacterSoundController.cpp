/*
 * Gives a raid character's sound controllers their common base: Initialize stores the character
 * and the collection's sound manager, which Sounds then hands out. The Play methods are silent
 * defaults, one for each moment, that ignore the source they are given.
 */
#include "game/audio/collection/ACharacterSoundController.h"

#include "engine/content/Type.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/raids/RaidCharacter.h"

namespace vusk::game {

using engine::AudioSource;

void ACharacterSoundController::Describe(engine::Type<ACharacterSoundController>& type) {
    // Adds no fields of its own to those of the producer.
    type.Base<AudioProducer>();
}

void ACharacterSoundController::Initialize(RaidCharacter& raidCharacter) {
    m_raidCharacter = raidCharacter;
    m_characterSoundManager = CollectionSoundManager::Instance();
}

// Call Initialize first. This also throws if Instance had no manager to give at that time, so
// callers get a valid reference or an exception.
CollectionSoundManager& ACharacterSoundController::Sounds() const {
    if (!m_characterSoundManager) {
        throw std::logic_error("A raid's sound controller is used before it is initialised");
    }
    return *m_characterSoundManager;
}

// Null means that nothing started, as it does in SoundManager; callers must expect it from this
// and the methods below.
AudioSource* ACharacterSoundController::PlayEnterSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayHitSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayAttackSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayPokeSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayFootStepSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlaySpecialSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayDeathSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayAttackRageSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayStaggerSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayRageReviveSound(AudioSource*) {
    return nullptr;
}
AudioSource* ACharacterSoundController::PlayRetreatSound(AudioSource*) {
    return nullptr;
}

} // namespace vusk::game
