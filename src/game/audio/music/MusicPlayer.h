#pragma once

#include "base/Event.h"
#include "engine/audio/AudioSource.h"
#include "game/audio/music/MusicDatabase.h"

namespace vusk::game {

class MusicController;

/// Plays one track: its intro, then song after song, with their fades. The MusicController makes it from a template,
/// and decides when it is heard.
class MusicPlayer : public engine::Component {
public:
    /// Fading is between two songs; Muting is between two tracks, in either direction.
    enum class PlayerState { None, Playing, Fading, Muting, Muted };

    static void Describe(engine::Type<MusicPlayer>& type);

    /// `data` must outlive the player.
    void Initialize(const MusicTypeData& data, MusicController& controller);

    const MusicTypeData& Data() const { return *m_data; }
    PlayerState CurrentState() const { return m_currentState; }
    /// Also true while it runs unheard.
    virtual bool IsPlaying() const { return m_currentState != PlayerState::None; }
    bool IsMuted() const { return m_currentState == PlayerState::Muted; }
    bool IsVolumeMuted() const { return m_audioSource->Volume() == 0; }

    /// Starts the intro or the next song, at the present volume.
    void PlayRandomSong();
    virtual void Stop();

    /// A fade that is under way turns back from where it is.
    void Mute();
    void UnMute();
    void MuteNow() { Settle(PlayerState::Muted, 0); }
    void UnMuteNow() { Settle(PlayerState::Playing, 1); }

    bool IsPaused() const { return m_isPaused; }
    void SetPaused(bool paused);

    void OnUpdate() override;
    void CheckContent() const override;

    /// The track has ended and nothing of it follows.
    Event<MusicPlayer&> OnMusicFinishedPlaying;

protected:
    /// No further end is reported until this has run. An override may put it off.
    virtual void SongFinished();
    bool IsCurrentTrack() const;

private:
    enum class FadeState { None, FadeIn, FadeOut };
    enum class SongType { None, Intro, Standard };

    void Settle(PlayerState state, float volume);
    void BeginFade(PlayerState state, FadeState fade);
    void UpdateVolume();
    void FadeOutNearEnd();
    void CheckSongFinished();
    float CurrentFadeInTime() const;
    float CurrentFadeOutTime() const;
    bool RepeatsOneSong() const;

    engine::Ref<engine::AudioSource> m_audioSource;

    engine::Ref<MusicController> m_controller;
    const MusicTypeData* m_data = nullptr;
    const ClipList* m_musicTracks = nullptr;
    PlayerState m_currentState = PlayerState::None;
    FadeState m_fadeState = FadeState::None;
    SongType m_songType = SongType::None;
    bool m_isPaused = false;
    bool m_reportedFinishedSong = false;
    /// It is silent, or on the way there, only because its song is ending: the next song is to be heard.
    bool m_fadedForSongEnd = false;
};

} // namespace vusk::game
