#include "game/audio/music/DungeonMusicPlayer.h"

#include "game/audio/SoundManager.h"

namespace vusk::game {
namespace {

engine::Routine PlayToEnd(SFXAudioKey key) {
    if (const engine::Ref<engine::AudioSource> source = PlaySound(key)) {
        // The source is shared: once it has fallen silent, another sound may take it before we look again.
        const Clip clip = source->Clip();
        co_await engine::While([=] { return source && source->IsPlaying() && source->Clip() == clip; });
    }
}

} // namespace

void DungeonMusicPlayer::Stop() {
    m_announcement.Stop();
    MusicPlayer::Stop();
}

void DungeonMusicPlayer::SongFinished() {
    if (IsCurrentTrack()) {
        m_announcement = StartRoutine(ProcessPSA());
    } else {
        MusicPlayer::SongFinished();
    }
}

engine::Routine DungeonMusicPlayer::ProcessPSA() {
    co_await PlayToEnd(SFXAudioKey::PSA_Chime);
    co_await PlayToEnd(SFXAudioKey::PSA_Announcement);
    co_await engine::While([this] { return IsPaused(); });
    MusicPlayer::SongFinished();
    if (IsCurrentTrack() && IsMuted()) {
        UnMute();
    }
}

} // namespace vusk::game
