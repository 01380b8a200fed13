/*
 * Passes on mute changes, stores the music and effects settings, and keeps the dungeon's sound in
 * step with what is on screen. OnCreate and OnStart subscribe to events; Initialize ties the
 * manager to the dungeon and its camera, so those must exist by then. Covering the dungeon mutes
 * its channel at once, while uncovering goes through UncoverDungeon, which looks again a frame
 * later.
 */
#include "game/audio/AudioManager.h"

#include "engine/audio/AudioListener.h"
#include "engine/content/Type.h"
#include "engine/render/Camera.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioProducer.h"
#include "game/audio/SoundManager.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/raids/RaidManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {

void AudioManager::Describe(engine::Type<AudioManager>& type) {
    type.Field("environmentSounds", &AudioManager::m_environmentSounds)
        .Field("audioListener", &AudioManager::m_audioListener);
}

void AudioManager::OnCreate() {
    // Only music and effects are passed on. Mute() acts on the master channel and raises neither
    // event.
    m_music.OnMuteChanged.Add(this, [this](bool isMute) { OnMusicMuteChanged.Raise(isMute); });
    m_sfx.OnMuteChanged.Add(this, [this](bool isMute) { OnSFXMuteChanged.Raise(isMute); });
}

void AudioManager::OnStart() {
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, [](auto&&) { PlaySound(SFXAudioKey::Raid_Started); });
    }
    if (const auto scenes = ManagerCollection::Get<SceneTransitionManager>()) {
        // The popup type is ignored on purpose: what counts is what is open a frame later, not
        // what has just closed.
        const auto changed = [this](PopupType) { StartRoutine(UncoverDungeon()); };
        const auto opened = [this, changed](PopupType type) {
            m_dungeonVolume.Mute(true);
            // The way back to the dungeon also counts as entering a section.
            if (type == PopupType::None) {
                // Entering None mutes the channel above, so without this call the dungeon would
                // stay silent after the player's return.
                changed(type);
            }
        };
        scenes->OnPopupShown.Add(this, opened);
        scenes->OnSectionEntered.Add(this, opened);
        scenes->OnPopupClosed.Add(this, changed);
        scenes->OnSectionExited.Add(this, changed);
    }
}

/// Waits a frame, in which the next popup may open.
engine::Routine AudioManager::UncoverDungeon() {
    co_await engine::NextFrame();
    // Asks for the current state instead of relying on the event. If popup A closes and B opens in
    // the same frame, this finds B and the channel stays muted. Several of these routines may
    // overlap, as each one checks for itself.
    if (ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType() == PopupType::None) {
        m_dungeonVolume.Mute(false);
    }
}

void AudioManager::Initialize() {
    if (const auto dungeon = EnvironmentManager::Instance()) {
        dungeon->OnEnvironmentIndexChanged.Add(this, &AudioManager::EnvironmentChanged);
        // The subscription hears only later changes, so the location already shown is handled by a
        // direct call.
        EnvironmentChanged();
    }
    if (const auto cameras = Cameras::Instance(); cameras && cameras->EnvironmentCamera()) {
        // The listener keeps its position at the moment of the move and follows the camera's node
        // from then on.
        m_audioListener->GetNode().SetParentKeepingPosition(&cameras->EnvironmentCamera()->GetNode());
    }
}

void AudioManager::EnvironmentChanged() {
    const EnvironmentManager& dungeon = *EnvironmentManager::Instance();
    const auto sound = m_environmentSounds.find(static_cast<EnvironmentIndex>(dungeon.CurrentEnvironmentIndex()));
    // A location without an entry is logged and the previous ambience is left playing.
    if (sound == m_environmentSounds.end()) {
        Vorlan::ZVKLog::Error("No Environment sound for environment {0}", dungeon.CurrentEnvironmentIndex());
    } else if (const engine::Ref<AudioProducer> producer = dungeon.TopSoundController()) {
        // Stopped first, or the old location's ambience would go on beneath the new one.
        producer->StopAllSounds();
        producer->PlaySound(sound->second);
    }
}

VolumeControl* AudioManager::GetChannel(VolumeControl::Channel channel) {
    for (VolumeControl* control : {&m_master, &m_music, &m_sfx}) {
        if (control->VolumeChannel() == channel) {
            return control;
        }
    }
    return nullptr;
}

void AudioManager::SaveProfile() {
    m_sfx.SaveProfile();
    m_music.SaveProfile();
}

// Does not set m_loaded. PostLoadProfile does, so IsLoaded() stays false while the channels are
// still being read.
void AudioManager::LoadProfile() {
    m_sfx.LoadProfile();
    m_music.LoadProfile();
}

} // namespace vusk::game
