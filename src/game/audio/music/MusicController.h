#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/audio/MusicManager.h"
#include "game/audio/music/MusicDatabase.h"

namespace vusk::game {

class AudioManager;
class MusicPlayer;
class RestrictionsManager;
struct RestrictionsDefinition;

/// Keeps a stack of players, one for each track that was ever asked for, and lets only the top one be heard. A request
/// that cannot be met now is remembered, the latest only, and played when it can be. Screens use the MusicManager.
class MusicController final : public engine::Component, public IInitialised {
public:
    static void Describe(engine::Type<MusicController>& type);

    void Initialise() override;
    void Shutdown() override {}

    bool CanPlayMusic() const;
    MusicKey CurrentTrackType() const;
    bool HasCachedMusic() const { return m_cachedMusicTrack != MusicKey::NotPlaying; }
    float TrackSwapTime() const { return m_trackSwapTime; }

    /// The songs of a track that this edition may play.
    const ClipList& GetMusicData(const MusicTypeData& data) const;

    void PlayMusic(MusicKey key);
    void PlayCachedMusic();
    void StopCurrentSong();
    void ContinueLastSong();
    void MuteMusic();
    void MusicMuteChanged(bool isMuted);

    void Pause(MusicManager::PauseType reason) { SetPauseReasons(m_pauseReasons | reason); }
    void UnPause(MusicManager::PauseType reason) { SetPauseReasons(m_pauseReasons & ~reason); }

    void OnApplicationFocus(bool hasFocus) override;

private:
    /// Depth 0 is the top. Null below the bottom.
    MusicPlayer* PlayerAt(size_t depth) const;
    /// False until the restrictions are known.
    bool Allows(bool RestrictionsDefinition::* feature) const;
    bool IsOverridden(MusicKey key) const;
    bool BringToTop(MusicKey key);
    bool StartSong(MusicKey key);
    void RefreshMusicPlayerState();
    void MusicFinishedPlaying(MusicPlayer& player);
    void SetPauseReasons(MusicManager::PauseType reasons);

    /// This many players from the top fade out; those below them are cut.
    int m_maxTracksPlaying = 2;
    float m_trackSwapTime = 2;
    engine::Ref<MusicPlayer> m_musicPlayerTemplate;
    engine::Ref<MusicPlayer> m_dungeonMusicPlayerTemplate;
    engine::Asset<MusicDatabase> m_database;

    engine::Ref<AudioManager> m_audioManager;
    engine::Ref<RestrictionsManager> m_restrictionManager;
    std::vector<engine::Ref<MusicPlayer>> m_musicPlayers; ///< The top comes last.
    MusicManager::PauseType m_pauseReasons{};
    MusicKey m_cachedMusicTrack = MusicKey::NotPlaying;
};

} // namespace vusk::game
