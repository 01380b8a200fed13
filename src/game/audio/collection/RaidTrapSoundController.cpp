/*
 * Voices a raid trap by asking the collection sound manager for its Attack and Poke sounds;
 * Initialize keeps the raid unit, and the trap behind it is fetched anew for each sound.
 */
#include "game/audio/collection/RaidTrapSoundController.h"

#include "engine/content/Type.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/raids/RaidTrap.h"

namespace vusk::game {

using engine::AudioSource;

void RaidTrapSoundController::Describe(engine::Type<RaidTrapSoundController>& type) {
    type.Base<ACharacterSoundController>();
}

void RaidTrapSoundController::Initialize(RaidCharacter& raidCharacter) {
    ACharacterSoundController::Initialize(raidCharacter);
    // Any other kind of unit leaves this null, which both sounds pass on as a null trap, and so as
    // silence.
    m_trap = dynamic_cast<RaidTrap*>(&raidCharacter);
}

AudioSource* RaidTrapSoundController::PlayAttackSound(AudioSource* source) {
    return Sounds().PlaySound(CollectionAudioKey::Attack, m_trap ? m_trap->Trap() : nullptr, this, source);
}

AudioSource* RaidTrapSoundController::PlayPokeSound(AudioSource*) {
    return Sounds().PlayPokeSound(m_trap ? m_trap->Trap() : nullptr, CollectionAudioKey::Poke, false, false);
}

} // namespace vusk::game
