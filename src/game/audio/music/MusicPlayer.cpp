/*
 * Runs one track as a state machine over a single audio source: OnUpdate moves the volume along a
 * fade, starts the fade near a song's end, and lets the next song follow when the source has
 * stopped. Initialize has to come first, because the rest reads the data, controller and clip list
 * that it stores. PlayRandomSong starts the source but leaves the state alone, so a call such as
 * UnMute or UnMuteNow must also take the player out of None before OnUpdate does anything.
 */
#include "game/audio/music/MusicPlayer.h"

#include "engine/Time.h"
#include "engine/content/Type.h"
#include "engine/math/Scalar.h"
#include "game/audio/music/MusicController.h"

namespace vusk::game {

void MusicPlayer::Describe(engine::Type<MusicPlayer>& type) {
    type.Field("audioSource", &MusicPlayer::m_audioSource);
}

void MusicPlayer::CheckContent() const {
    if (!m_audioSource) {
        throw std::runtime_error("A music player needs an audioSource");
    }
}

void MusicPlayer::Initialize(const MusicTypeData& data, MusicController& controller) {
    m_data = &data;
    m_controller = controller;
    m_musicTracks = &controller.GetMusicData(data);
    m_audioSource->SetOutput(data.mixer);
    Stop();
}

void MusicPlayer::Stop() {
    Settle(PlayerState::None, 0);
    m_songType = SongType::None;
    m_reportedFinishedSong = false;
    m_audioSource->Stop();
}

// The intro is chosen only from SongType::None, which Stop restores, or when the intro was already
// the current song. SongFinished sets Standard before it calls this, so the intro is not repeated
// between songs.
void MusicPlayer::PlayRandomSong() {
    const bool intro = m_songType == SongType::Intro || (m_songType == SongType::None && m_data->introClip);
    m_songType = intro ? SongType::Intro : SongType::Standard;
    m_audioSource->SetClip(intro ? m_data->introClip : m_musicTracks->GetRandomSound());
    // The source wraps round without a gap, which starting the song again a frame late could not.
    m_audioSource->SetLoop(RepeatsOneSong());
    m_audioSource->Play();
}

void MusicPlayer::Settle(PlayerState state, float volume) {
    BeginFade(state, FadeState::None);
    m_audioSource->SetVolume(volume);
}

void MusicPlayer::BeginFade(PlayerState state, FadeState fade) {
    m_currentState = state;
    m_fadeState = fade;
    // Every change of state passes through here, so a swap or a settled volume also clears the
    // mark of a song-end fade.
    m_fadedForSongEnd = state == PlayerState::Fading && fade == FadeState::FadeOut;
}

void MusicPlayer::Mute() {
    // Cleared even when a fade-out is already running: a fade meant for the song's end then
    // becomes a lasting mute, and the next song starts unheard.
    m_fadedForSongEnd = false;
    if (!IsMuted() && m_fadeState != FadeState::FadeOut) {
        BeginFade(PlayerState::Muting, FadeState::FadeOut);
    }
}

void MusicPlayer::UnMute() {
    if (m_currentState != PlayerState::Playing && m_fadeState != FadeState::FadeIn) {
        BeginFade(PlayerState::Muting, FadeState::FadeIn);
    }
}

void MusicPlayer::SetPaused(bool paused) {
    m_isPaused = paused;
    if (paused) {
        m_audioSource->Pause();
    } else {
        m_audioSource->UnPause();
    }
}

void MusicPlayer::OnUpdate() {
    if (m_currentState == PlayerState::None || (m_isPaused && !m_audioSource->IsPlaying())) {
        return;
    }
    // A silence made by the song's own ending is spared, since the next song is still to come.
    // Stopping here raises no OnMusicFinishedPlaying, unlike the end in SongFinished.
    if (IsMuted() && !m_data->playInBackground && !m_fadedForSongEnd) {
        Stop();
        return;
    }
    if (m_currentState == PlayerState::Playing) {
        FadeOutNearEnd();
    } else if (m_fadeState != FadeState::None) {
        UpdateVolume();
    }
    CheckSongFinished();
}

void MusicPlayer::UpdateVolume() {
    const bool rising = m_fadeState == FadeState::FadeIn;
    const float target = rising ? 1 : 0;
    const float seconds = rising ? CurrentFadeInTime() : CurrentFadeOutTime();
    // With a fade of 2 s and a frame of 0.5 s the step is 0.25, so a volume of 0.6 falls to 0.35,
    // 0.1 and 0. A time of zero gives a step of 1, which finishes the fade in one frame.
    const float step = seconds > 0 ? engine::Time::Delta() / seconds : 1;
    m_audioSource->SetVolume(engine::MoveTowards(m_audioSource->Volume(), target, step));
    if (m_audioSource->Volume() == target) {
        m_fadeState = FadeState::None;
        m_currentState = rising ? PlayerState::Playing : PlayerState::Muted;
    }
}

void MusicPlayer::FadeOutNearEnd() {
    const float seconds = CurrentFadeOutTime();
    // A song of 180 s with a fade of 3 s starts to fade at 177 s. A single looping song never
    // nears an end, so it is left at full volume.
    if (seconds > 0 && m_audioSource->IsPlaying() && !RepeatsOneSong() &&
        m_audioSource->PlaybackTime() >= m_audioSource->Clip()->Length() - seconds) {
        BeginFade(PlayerState::Fading, FadeState::FadeOut);
    }
}

float MusicPlayer::CurrentFadeInTime() const {
    if (m_currentState == PlayerState::Muting) {
        return m_controller->TrackSwapTime();
    }
    return m_songType == SongType::Intro ? m_data->fadeIntroInTime : m_data->fadeInTime;
}

float MusicPlayer::CurrentFadeOutTime() const {
    if (m_currentState == PlayerState::Muting) {
        return m_controller->TrackSwapTime();
    }
    return m_songType == SongType::Intro ? m_data->fadeIntroOutTime : m_data->fadeOutTime;
}

bool MusicPlayer::RepeatsOneSong() const {
    return m_songType == SongType::Standard && m_data->loop && m_musicTracks->Count() == 1;
}

bool MusicPlayer::IsCurrentTrack() const {
    return m_controller->CurrentTrackType() == m_data->key;
}

void MusicPlayer::CheckSongFinished() {
    // The exchange runs only once the source has really stopped, and sets the flag before the
    // call. An override of SongFinished that waits is therefore not called again on each frame.
    if (!m_isPaused && !m_audioSource->IsPlaying() && !std::exchange(m_reportedFinishedSong, true)) {
        SongFinished();
    }
}

void MusicPlayer::SongFinished() {
    m_songType = SongType::Standard;
    m_reportedFinishedSong = false;
    if (m_data->loop) {
        PlayRandomSong();
    }
    // The source is asked, not the loop setting, so a next song that failed to start also ends the
    // track. Stop comes before the event, so listeners find the player in None.
    if (!m_audioSource->IsPlaying()) {
        Stop();
        OnMusicFinishedPlaying.Raise(*this);
    } else if (m_fadedForSongEnd) {
        BeginFade(PlayerState::Fading, FadeState::FadeIn);
    }
}

} // namespace vusk::game
