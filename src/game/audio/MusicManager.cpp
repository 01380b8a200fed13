/*
 * Turns game events into requests to the MusicController, which does the playing. Popups and
 * sections that open look up their track in a table from content; when one with music closes, the
 * track is chosen afresh a frame later. Raid starts choose anew too, unless a popup is in front.
 * Delayed tracks wait in a queue that OnUpdate counts down. Initialise must run first, since the
 * handlers use the scene transition manager it stores.
 */
#include "game/audio/MusicManager.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioManager.h"
#include "game/audio/music/MusicController.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/OnlineServiceManager.h"
#include "game/raids/RaidManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "vorlan/core/ZVKLog.h"

namespace vusk::game {
namespace {

bool IsEventRaidRunning() {
    const auto online = ManagerCollection::Get<OnlineServiceManager>();
    const PVEEventRaidManager* events = online ? online->GetEventRaidManager() : nullptr;
    return events && events->IsRaiding();
}

// A raid must be running for anything but the dungeon's track. The event is tested before PvP, so
// its track wins if both hold.
MusicKey DungeonTrack() {
    const auto raids = ManagerCollection::Get<RaidManager>();
    if (!raids || raids->RaidingRaidsCount() < 1) {
        return MusicKey::Dungeon;
    }
    if (IsEventRaidRunning()) {
        return MusicKey::EventMainVusk;
    }
    return raids->IsPvP() ? MusicKey::PVP : MusicKey::Raid;
}

} // namespace

void MusicManager::MusicPopupPair::Describe(engine::Type<MusicPopupPair>& type) {
    type.Field("musicKey", &MusicPopupPair::musicKey)
        .Field("playDelay", &MusicPopupPair::playDelay)
        .Field("stopMusicOnOpen", &MusicPopupPair::stopMusicOnOpen);
}

void MusicManager::Describe(engine::Type<MusicManager>& type) {
    type.Field("musicController", &MusicManager::m_musicController).Field("popupMusic", &MusicManager::m_popupMusic);
}

void MusicManager::Initialise() {
    ManagerCollection::Get<AudioManager>()->OnMusicMuteChanged.Add(m_musicController.Get(),
                                                                   &MusicController::MusicMuteChanged);
    // The raid manager may be absent, in which case raid starts are simply not heard; the audio
    // and scene transition managers must exist by now.
    if (const auto raids = ManagerCollection::Get<RaidManager>()) {
        raids->OnRaidStarted.Add(this, [this](auto&&) { OnRaidStarted(); });
    }
    m_sceneTransitionManager = ManagerCollection::Get<SceneTransitionManager>();
    m_sceneTransitionManager->OnPopupShown.Add(this, &MusicManager::PlayPopupMusic);
    m_sceneTransitionManager->OnSectionEntered.Add(this, &MusicManager::PlayPopupMusic);
    m_sceneTransitionManager->OnPopupClosed.Add(this, &MusicManager::HandlePopupClosed);
    m_sceneTransitionManager->OnSectionExited.Add(this, &MusicManager::HandlePopupClosed);
}

void MusicManager::PlayMusic(MusicKey key, float delay, MusicKey condition) {
    if (delay > 0) {
        // The condition is not looked at yet, only when the time has run out.
        m_queue.push_back({key, condition, delay});
    } else {
        m_musicController->PlayMusic(key);
    }
}

void MusicManager::OnUpdate() {
    // The queue is emptied into a temporary first, so that songs still waiting can be pushed back
    // while the loop runs.
    for (const QueuedSong& song : std::exchange(m_queue, {})) {
        // A delay of 0.5 with frames of 0.2 goes to 0.3, 0.1 and -0.1, and the song is dealt with
        // on the fourth update. If its condition fails then, it is dropped and not tried again.
        if (song.timeRemaining > 0) {
            m_queue.push_back({song.key, song.condition, song.timeRemaining - engine::Time::Delta()});
        } else if (m_musicController->CurrentTrackType() == song.condition) {
            PlayMusic(song.key);
        }
    }
}

void MusicManager::PlayDungeonMusic() {
    PlayMusic(DungeonTrack());
}

void MusicManager::PlayPopupMusic(PopupType type) {
    if (type == PopupType::None) {
        PlayDungeonMusic();
    } else if (const auto pair = m_popupMusic.find(type); pair != m_popupMusic.end()) {
        if (pair->second.stopMusicOnOpen) {
            StopCurrentSong();
        }
        // A delayed track gets the default condition, NotPlaying, so it starts only if no other
        // track is current by then. Stopping the current song above therefore goes with a delay.
        PlayMusic(pair->second.musicKey, pair->second.playDelay);
    }
}

void MusicManager::HandlePopupClosed(PopupType type) {
    // A popup without music changed nothing when it opened, so there is nothing to restore.
    if (m_popupMusic.contains(type)) {
        StartRoutine(RestoreMusic());
    }
}

/// Waits a frame, in which the next popup or section may open.
engine::Routine MusicManager::RestoreMusic() {
    co_await engine::NextFrame();
    // A popup in front leaves the music as it is. Otherwise the section's own track returns, at
    // once and without its delay, or else the dungeon's.
    if (m_sceneTransitionManager->CurrentPopupType() != PopupType::None) {
        Vorlan::ZVKLog::Warning("Stacked music not handled yet");
    } else if (const auto section = m_popupMusic.find(m_sceneTransitionManager->CurrentPopupOrSectionType());
               section != m_popupMusic.end()) {
        PlayMusic(section->second.musicKey);
    } else {
        PlayDungeonMusic();
    }
}

// A raid that starts behind a popup does not cut into the popup's music; the debug popup does not
// count as one.
void MusicManager::OnRaidStarted() {
    const PopupType popup = m_sceneTransitionManager->CurrentPopupType();
    if (popup == PopupType::None || popup == PopupType::Debug) {
        PlayDungeonMusic();
    }
}

void MusicManager::StopCurrentSong() {
    m_musicController->StopCurrentSong();
}

void MusicManager::ContinueLastSong() {
    m_musicController->ContinueLastSong();
}

void MusicManager::Pause(PauseType reason) {
    m_musicController->Pause(reason);
}

void MusicManager::UnPause(PauseType reason) {
    m_musicController->UnPause(reason);
}

} // namespace vusk::game
