#pragma once

#include "engine/scene/Component.h"
#include "game/audio/SFXAudioKey.h"
#include "game/audio/VolumeControl.h"
#include "game/dungeon/EnvironmentIndex.h"
#include "game/profile/IProfileDelegate.h"

#include <map>

namespace vusk::engine {
class AudioListener;
}

namespace vusk::game {

/// Owns the volume channels and keeps the player's settings for them. It also looks after the dungeon's own sound:
/// the ambience of the location shown, the start of a raid, and silence while something covers the dungeon.
class AudioManager final : public engine::Component, public IProfileDelegate {
public:
    static void Describe(engine::Type<AudioManager>& type);

    /// Call once, when the game scene is ready.
    void Initialize();

    /// Until the settings have been loaded, nothing should play.
    bool IsLoaded() const { return m_loaded; }

    VolumeControl& MasterVolumeControl() { return m_master; }
    VolumeControl& MusicVolumeControl() { return m_music; }
    VolumeControl& SFXVolumeControl() { return m_sfx; }
    /// Null for the dungeon's channel, which is not the player's to set.
    VolumeControl* GetChannel(VolumeControl::Channel channel);

    /// The master channel's mute is never stored.
    void Mute(bool isMute) { m_master.Mute(isMute); }
    bool IsMuted() const { return m_master.GetMute(); }
    bool SoundsMuted() const { return IsMuted() || m_sfx.GetMute(); }
    bool MusicMuted() const { return IsMuted() || m_music.GetMute(); }

    std::string Id() const override { return "AudioManager"; }
    void SaveProfile() override;
    void LoadProfile() override;
    void PostLoadProfile() override { m_loaded = true; }

    void OnCreate() override;
    void OnStart() override;

    Event<bool> OnMusicMuteChanged;
    Event<bool> OnSFXMuteChanged;

private:
    void EnvironmentChanged();
    engine::Routine UncoverDungeon();

    std::map<EnvironmentIndex, SFXAudioKey> m_environmentSounds;
    engine::Ref<engine::AudioListener> m_audioListener;

    VolumeControl m_master{VolumeControl::Channel::Master};
    VolumeControl m_music{VolumeControl::Channel::Music};
    VolumeControl m_sfx{VolumeControl::Channel::SFX};
    VolumeControl m_dungeonVolume{VolumeControl::Channel::DungeonMaster};
    bool m_loaded = false;
};

} // namespace vusk::game
