/*
 * Plays keys on sources assigned in content, leaving the choice of clip and the check for muting
 * to the SoundManager.
 */
#include "game/audio/RoomSoundController.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/SoundManager.h"

namespace vusk::game {

void RoomSoundController::Describe(engine::Type<RoomSoundController>& type) {
    type.Field("audioSources", &RoomSoundController::m_audioSources).Action("PlayTest", &RoomSoundController::PlayTest);
}

// Silences whatever the sources were playing, so that PlayTest finds them free when the room comes
// back.
void RoomSoundController::OnEnable() {
    for (const auto& source : m_audioSources) {
        source->Stop();
    }
}

void RoomSoundController::PlayTest(SFXAudioKey key) {
    const auto idle = std::ranges::find_if(m_audioSources, [](const auto& source) { return !source->IsPlaying(); });
    if (idle != m_audioSources.end()) {
        ManagerCollection::Get<SoundManager>()->PlaySoundType(key, {.source = idle->Get()});
    }
}

} // namespace vusk::game
