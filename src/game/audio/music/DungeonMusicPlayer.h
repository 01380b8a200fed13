#pragma once

#include "game/audio/music/MusicPlayer.h"

namespace vusk::game {

/// A music player that lets the management make an announcement between two songs. The announcement is a sound
/// effect, and is skipped while those are muted.
class DungeonMusicPlayer final : public MusicPlayer {
public:
    bool IsPlaying() const override { return MusicPlayer::IsPlaying() || m_announcement.IsRunning(); }
    void Stop() override;

private:
    void SongFinished() override;
    engine::Routine ProcessPSA();

    engine::RoutineHandle m_announcement;
};

} // namespace vusk::game
