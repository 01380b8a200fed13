#pragma once

#include "game/audio/collection/ACharacterSoundController.h"

namespace vusk::game {

class Character;

/// The voice of a raider or a defender, from its row of the collection audio table.
class RaidCharacterSoundController final : public ACharacterSoundController {
public:
    static void Describe(engine::Type<RaidCharacterSoundController>& type);

    /// Any unit but a raider or a defender stays silent.
    void Initialize(RaidCharacter& raidCharacter) override;

    engine::AudioSource* PlayEnterSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayHitSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayAttackSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayPokeSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlaySpecialSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayDeathSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayAttackRageSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayStaggerSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayRageReviveSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayRetreatSound(engine::AudioSource* source = nullptr) override;

private:
    engine::AudioSource* Play(CollectionAudioKey key, engine::AudioSource* source);

    Character* m_character = nullptr;
};

} // namespace vusk::game
