#pragma once

#include "base/Enum.h"
#include "base/Event.h"
#include "engine/audio/AudioMixerGroup.h"

namespace vusk::game {

/// The volume and the mute switch of one channel. It drives the mixer group of the channel's name, whose level in the
/// content is the full volume. Volumes are in decibels; a percentage runs from 0, silence, to 1.
class VolumeControl {
public:
    VUSK_NESTED_ENUM(Channel, Master, Music, SFX, DungeonMaster);

    static constexpr float ZERO_VOLUME = engine::AudioMixerGroup::SILENCE;

    explicit VolumeControl(Channel channel);

    Channel VolumeChannel() const { return m_channel; }
    float MaxVolume() const { return m_defaultVolume; }
    float Volume() const { return m_volume; }

    /// Reaches the mixer even while muted.
    void SetVolume(float decibels);
    void ResetVolume() { SetVolume(m_defaultVolume); }

    float GetVolumePercent() const { return DecibelsToPercent(m_volume); }
    void SetVolumePercent(float percent) { SetVolume(PercentToDecibels(percent)); }
    float PercentToDecibels(float percent) const { return (m_defaultVolume - ZERO_VOLUME) * percent + ZERO_VOLUME; }
    float DecibelsToPercent(float decibels) const { return (decibels - ZERO_VOLUME) / (m_defaultVolume - ZERO_VOLUME); }

    bool GetMute() const { return m_isMute; }
    void Mute(bool isMute);

    /// These use the device's preferences, not the player's saved game.
    void SaveProfile() const;
    void LoadProfile();

    Event<bool> OnMuteChanged;

private:
    Channel m_channel;
    std::shared_ptr<engine::AudioMixerGroup> m_mixer;
    float m_defaultVolume;
    float m_volume;
    bool m_isMute = false;
};

} // namespace vusk::game
