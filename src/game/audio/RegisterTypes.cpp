/*
 * Adds the audio components to the caller's type registry, managers, players, character
 * controllers and views alike. It keeps nothing itself, so a type is registered here by including
 * its header and naming it in one of the calls.
 */
#include "game/audio/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioProducer.h"
#include "game/audio/RoomSoundController.h"
#include "game/audio/SoundManager.h"
#include "game/audio/collection/CharacterSoundManager.h"
#include "game/audio/collection/CollectionSoundManager.h"
#include "game/audio/collection/RaidCharacterSoundController.h"
#include "game/audio/collection/RaidTrapSoundController.h"
#include "game/audio/music/DungeonMusicPlayer.h"
#include "game/audio/music/MusicController.h"
#include "game/audio/views/AudioSlider.h"
#include "game/audio/views/ButtonSoundTrigger.h"

namespace vusk::game {

void RegisterAudioTypes(engine::TypeRegistry& types) {
    types.Add<AudioManager, SoundManager, AudioProducer, RoomSoundController>();
    types.Add<MusicManager, MusicController, MusicPlayer, DungeonMusicPlayer>();
    types.Add<CollectionSoundManager, CharacterSoundManager>();
    // ACharacterSoundController names AudioProducer as its base when it describes itself; that
    // base is registered in the first call above.
    types.Add<ACharacterSoundController, RaidCharacterSoundController, RaidTrapSoundController>();
    types.Add<AudioSlider, ButtonSoundTrigger>();
}

} // namespace vusk::game
