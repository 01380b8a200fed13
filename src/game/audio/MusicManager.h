#pragma once

#include "engine/scene/Component.h"
#include "game/app/managers/IInitialised.h"
#include "game/audio/MusicKey.h"
#include "game/ui/PopupType.h"

#include <map>

namespace vusk::game {

class MusicController;
class SceneTransitionManager;

/// Decides which track plays: the dungeon's, a raid's, or that of the popup or section in front. Screens call it for
/// moments of their own. Nothing of this is saved.
class MusicManager final : public engine::Component, public IInitialised {
public:
    /// Music stays paused for as long as any reason holds.
    enum class PauseType { ApplicationFocus = 1, Prestige = 2, IVI = 4, Event = 8 };

    static void Describe(engine::Type<MusicManager>& type);

    void Initialise() override;
    void Shutdown() override {}

    /// With a delay, the track plays only if `condition` is the current track by then. Without one, at once.
    void PlayMusic(MusicKey key, float delay = 0, MusicKey condition = MusicKey::NotPlaying);
    /// The dungeon's track, or that of the raid that is running there.
    void PlayDungeonMusic();
    /// Changes nothing for a popup that has no music. PopupType::None stands for the dungeon.
    void PlayPopupMusic(PopupType type);

    void StopCurrentSong();
    void ContinueLastSong();
    void Pause(PauseType reason);
    void UnPause(PauseType reason);

    void OnUpdate() override;

private:
    struct MusicPopupPair {
        static void Describe(engine::Type<MusicPopupPair>& type);

        MusicKey musicKey = MusicKey::NotPlaying;
        float playDelay = 0;
        bool stopMusicOnOpen = false;
    };

    struct QueuedSong {
        MusicKey key;
        MusicKey condition;
        float timeRemaining;
    };

    void HandlePopupClosed(PopupType type);
    engine::Routine RestoreMusic();
    void OnRaidStarted();

    engine::Ref<MusicController> m_musicController;
    std::map<PopupType, MusicPopupPair> m_popupMusic;

    engine::Ref<SceneTransitionManager> m_sceneTransitionManager;
    std::vector<QueuedSong> m_queue;
};

VUSK_FLAGS(MusicManager::PauseType);

} // namespace vusk::game
