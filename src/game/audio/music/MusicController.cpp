/*
 * Keeps one music player per key in a list whose last entry is the top, the one meant to be heard.
 * PlayMusic moves the wanted player to the end or adds it there, and RefreshMusicPlayerState then
 * mutes the others and starts and unmutes the top. A request that cannot be met yet is held in
 * m_cachedMusicTrack and tried again when the top's song ends or music is unmuted. Until
 * Initialise has found the audio manager, requests are only held.
 */
#include "game/audio/music/MusicController.h"

#include "engine/content/Type.h"
#include "engine/scene/Instantiate.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/AudioManager.h"
#include "game/audio/music/MusicPlayer.h"
#include "game/ui/SceneTransitionManager.h"

namespace vusk::game {

void MusicController::Describe(engine::Type<MusicController>& type) {
    type.Field("maxTracksPlaying", &MusicController::m_maxTracksPlaying)
        .Field("trackSwapTime", &MusicController::m_trackSwapTime)
        .Field("musicPlayerTemplate", &MusicController::m_musicPlayerTemplate)
        .Field("dungeonMusicPlayerTemplate", &MusicController::m_dungeonMusicPlayerTemplate)
        .Field("database", &MusicController::m_database);
}

void MusicController::Initialise() {
    m_audioManager = ManagerCollection::Get<AudioManager>();
    m_restrictionManager = ManagerCollection::Get<RestrictionsManager>();
}

// Without a restrictions manager every feature counts as off, which means instrumental clips and
// no announcements.
bool MusicController::Allows(bool RestrictionsDefinition::* feature) const {
    return m_restrictionManager && m_restrictionManager->Restrictions().*feature;
}

bool MusicController::CanPlayMusic() const {
    return m_audioManager && m_audioManager->IsLoaded() && !m_audioManager->MusicMuted();
}

// Depth counts down from the end of the list: with three players, depth 0 is index 2 and depth 2
// is index 0. Depth 3 gives null, which ends the loop in RefreshMusicPlayerState.
MusicPlayer* MusicController::PlayerAt(size_t depth) const {
    return depth < m_musicPlayers.size() ? m_musicPlayers[m_musicPlayers.size() - 1 - depth].Get() : nullptr;
}

MusicKey MusicController::CurrentTrackType() const {
    const MusicPlayer* top = PlayerAt(0);
    return top && top->IsPlaying() ? top->Data().key : MusicKey::NotPlaying;
}

const ClipList& MusicController::GetMusicData(const MusicTypeData& data) const {
    const bool withLyrics = !data.clipsWithLyrics.IsEmpty() && Allows(&RestrictionsDefinition::enableMusicWithLyrics);
    return withLyrics ? data.clipsWithLyrics : data.instrumentalClips;
}

// The list belongs to the track that plays now and names the keys that have to wait for it, not
// those that may replace it.
bool MusicController::IsOverridden(MusicKey key) const {
    const MusicTypeData* current = m_database->Find(CurrentTrackType());
    return current && std::ranges::count(current->overrides, key) > 0;
}

// Only one request is held, so a later one replaces it. The key that already plays is ignored, but
// passes again once its player has stopped, because CurrentTrackType is then NotPlaying.
void MusicController::PlayMusic(MusicKey key) {
    if (!CanPlayMusic() || IsOverridden(key)) {
        m_cachedMusicTrack = key;
    } else if (key != CurrentTrackType() && (BringToTop(key) || StartSong(key))) {
        RefreshMusicPlayerState();
    }
}

void MusicController::PlayCachedMusic() {
    if (HasCachedMusic()) {
        // Forgotten first, so that a request that still cannot be met is remembered again.
        PlayMusic(std::exchange(m_cachedMusicTrack, MusicKey::NotPlaying));
    }
}

bool MusicController::BringToTop(MusicKey key) {
    const auto player = std::ranges::find(m_musicPlayers, key, [](const auto& each) { return each->Data().key; });
    if (player == m_musicPlayers.end()) {
        return false;
    }
    // Moves the player to the end and keeps the order of the rest: [A, B, C] with B wanted becomes
    // [A, C, B], so the former top is now directly below.
    std::rotate(player, player + 1, m_musicPlayers.end());
    return true;
}

bool MusicController::StartSong(MusicKey key) {
    const MusicTypeData* data = m_database->Find(key);
    if (!data) {
        engine::LogWarning("Unknown Music key '" + ToString(key) + "'");
        return false;
    }
    const bool announces = key == MusicKey::Dungeon && Allows(&RestrictionsDefinition::enablePSASystem);
    MusicPlayer& player =
        engine::Instantiate(announces ? *m_dungeonMusicPlayerTemplate : *m_musicPlayerTemplate, &GetNode());
    player.GetNode().SetName(m_musicPlayerTemplate->Name() + "(" + ToString(key) + ")");
    player.GetNode().SetActive(true);
    // The player needs its data before it joins the list, since CurrentTrackType and BringToTop
    // read the key from there.
    player.Initialize(*data, *this);
    player.OnMusicFinishedPlaying.Add(this, &MusicController::MusicFinishedPlaying);
    m_musicPlayers.emplace_back(player);
    return true;
}

void MusicController::RefreshMusicPlayerState() {
    // Needs at least one player; PlayMusic calls this only after BringToTop or StartSong has put
    // one on top.
    MusicPlayer& top = *PlayerAt(0);
    const bool fade = top.Data().fadeInFirstSong || !top.IsVolumeMuted();
    // With a maximum of 2, the player at depth 1 fades out and those from depth 2 on are muted at
    // once. Without a fade, all of them are muted at once.
    for (int depth = 1; MusicPlayer* player = PlayerAt(depth); ++depth) {
        if (!fade || depth >= m_maxTracksPlaying) {
            player->MuteNow();
        } else if (player->IsPlaying()) {
            player->Mute();
        }
    }
    if (!top.IsPlaying()) {
        top.PlayRandomSong();
    }
    if (fade) {
        top.UnMute();
    } else {
        top.UnMuteNow();
    }
}

void MusicController::MusicFinishedPlaying(MusicPlayer& player) {
    // A song that ends further down must not change what is heard.
    if (&player != PlayerAt(0)) {
        return;
    }
    if (HasCachedMusic()) {
        PlayCachedMusic();
    } else if (const MusicPlayer* below = PlayerAt(1)) {
        // With [A, B], the end of B brings A back as [B, A], and B is next in line when A ends.
        // Going through PlayMusic means that muted music turns this into a held request.
        PlayMusic(below->Data().key);
    } else {
        const PopupType popup = ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupType();
        ManagerCollection::Get<MusicManager>()->PlayPopupMusic(popup);
    }
}

void MusicController::StopCurrentSong() {
    if (MusicPlayer* top = PlayerAt(0)) {
        top->Stop();
    }
}

void MusicController::ContinueLastSong() {
    if (MusicPlayer* below = PlayerAt(1)) {
        below->PlayRandomSong();
    }
}

void MusicController::MuteMusic() {
    for (const auto& player : m_musicPlayers) {
        player->Mute();
    }
}

void MusicController::MusicMuteChanged(bool isMuted) {
    if (!isMuted) {
        PlayCachedMusic();
    }
}

void MusicController::OnApplicationFocus(bool hasFocus) {
    if (hasFocus) {
        UnPause(MusicManager::PauseType::ApplicationFocus);
    } else {
        Pause(MusicManager::PauseType::ApplicationFocus);
    }
}

void MusicController::SetPauseReasons(MusicManager::PauseType reasons) {
    const bool paused = reasons != MusicManager::PauseType{};
    const bool wasPaused = std::exchange(m_pauseReasons, reasons) != MusicManager::PauseType{};
    // Only the step between no reason and some reason reaches the players. With two reasons set,
    // taking one away leaves them paused.
    if (paused != wasPaused) {
        for (const auto& player : m_musicPlayers) {
            player->SetPaused(paused);
        }
    }
}

} // namespace vusk::game
