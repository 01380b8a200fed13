#include "game/raids/RaidCharacter.h"

#include "game/audio/collection/ACharacterSoundController.h"

namespace vusk::game {

ACharacterSoundController* RaidCharacter::SoundController() const {
    return GetComponentInChildren<ACharacterSoundController>(engine::Search::All);
}

} // namespace vusk::game
