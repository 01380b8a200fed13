/*
 * Gives a raider or a defender its voice by turning each call of the raid into the key of a moment
 * and handing it, with the unit's character, to the collection sound manager. Initialize picks
 * that character, and the play methods rely on it. All but the poke go through Play, which names
 * this controller as the caller, so that clips sound on its own sources. Footsteps are not
 * overridden and are left to the base.
 */
#include "game/audio/collection/RaidCharacterSoundController.h"

#include "engine/content/Type.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"

namespace vusk::game {

using engine::AudioSource;
using enum CollectionAudioKey;

void RaidCharacterSoundController::Describe(engine::Type<RaidCharacterSoundController>& type) {
    type.Base<ACharacterSoundController>();
}

void RaidCharacterSoundController::Initialize(RaidCharacter& raidCharacter) {
    ACharacterSoundController::Initialize(raidCharacter);
    if (const auto* attacker = dynamic_cast<const RaidAttacker*>(&raidCharacter)) {
        m_character = attacker->Attacker();
    } else if (const auto* defender = dynamic_cast<const RaidDefender*>(&raidCharacter)) {
        m_character = defender->Defender();
    } else {
        // The reset matters when a controller is initialized again: without it, a unit of another
        // kind would keep the former unit's voice. The sound manager takes a null character as
        // silence.
        m_character = nullptr;
    }
}

AudioSource* RaidCharacterSoundController::Play(CollectionAudioKey key, AudioSource* source) {
    return Sounds().PlaySound(key, m_character, this, source);
}

AudioSource* RaidCharacterSoundController::PlayEnterSound(AudioSource* source) {
    return Play(Entering, source);
}
AudioSource* RaidCharacterSoundController::PlayHitSound(AudioSource* source) {
    return Play(Hit, source);
}
AudioSource* RaidCharacterSoundController::PlayAttackSound(AudioSource* source) {
    return Play(Attack, source);
}
AudioSource* RaidCharacterSoundController::PlaySpecialSound(AudioSource* source) {
    return Play(Special, source);
}
AudioSource* RaidCharacterSoundController::PlayDeathSound(AudioSource* source) {
    return Play(Death, source);
}
AudioSource* RaidCharacterSoundController::PlayAttackRageSound(AudioSource* source) {
    return Play(AttackRage, source);
}
AudioSource* RaidCharacterSoundController::PlayStaggerSound(AudioSource* source) {
    return Play(Stagger, source);
}
AudioSource* RaidCharacterSoundController::PlayRageReviveSound(AudioSource* source) {
    return Play(RageRevive, source);
}
AudioSource* RaidCharacterSoundController::PlayRetreatSound(AudioSource* source) {
    return Play(Retreat, source);
}

// The source is ignored, because a tap belongs on the shared poke source. The false asks that it
// not sound on top of another poke.
AudioSource* RaidCharacterSoundController::PlayPokeSound(AudioSource*) {
    return Sounds().PlayPokeSound(m_character, Poke, false);
}

} // namespace vusk::game
