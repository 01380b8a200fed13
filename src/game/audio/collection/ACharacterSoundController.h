#pragma once

#include "game/audio/AudioProducer.h"

namespace vusk::game {

class CollectionSoundManager;
class RaidCharacter;

/// The voice of one unit in a raid. The raid calls it at each moment of a fight; what sounds is up to the kind of
/// unit, and this base is silent. Clips play on the controller's own sources unless the raid hands one in. Each
/// gives the source that plays, or null.
class ACharacterSoundController : public AudioProducer {
public:
    static void Describe(engine::Type<ACharacterSoundController>& type);

    virtual void Initialize(RaidCharacter& raidCharacter);

    virtual engine::AudioSource* PlayEnterSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayHitSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayAttackSound(engine::AudioSource* source = nullptr);
    /// A tap: it shares the game's poke source, not the controller's.
    virtual engine::AudioSource* PlayPokeSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayFootStepSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlaySpecialSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayDeathSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayAttackRageSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayStaggerSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayRageReviveSound(engine::AudioSource* source = nullptr);
    virtual engine::AudioSource* PlayRetreatSound(engine::AudioSource* source = nullptr);

protected:
    CollectionSoundManager& Sounds() const;
    RaidCharacter* GetRaidCharacter() const { return m_raidCharacter.Get(); }

private:
    engine::Ref<CollectionSoundManager> m_characterSoundManager;
    engine::Ref<RaidCharacter> m_raidCharacter;
};

} // namespace vusk::game
