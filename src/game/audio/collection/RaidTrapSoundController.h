#pragma once

#include "game/audio/collection/ACharacterSoundController.h"

namespace vusk::game {

class RaidTrap;

/// The voice of a trap in a raid: it is heard when it strikes and when it is tapped, and at no other moment.
class RaidTrapSoundController final : public ACharacterSoundController {
public:
    static void Describe(engine::Type<RaidTrapSoundController>& type);

    void Initialize(RaidCharacter& raidCharacter) override;

    engine::AudioSource* PlayAttackSound(engine::AudioSource* source = nullptr) override;
    engine::AudioSource* PlayPokeSound(engine::AudioSource* source = nullptr) override;

private:
    engine::Ref<RaidTrap> m_trap;
};

} // namespace vusk::game
