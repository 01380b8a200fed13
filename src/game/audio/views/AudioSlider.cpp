/*
 * Shows the volume and mute state of one channel and writes the player's changes straight back to
 * it. The channel holds the values; this component keeps no copy.
 */
#include "game/audio/views/AudioSlider.h"

#include "engine/content/Type.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/audio/AudioManager.h"

namespace vusk::game {

/// Silence is the toggle's job: a slider at its very end leaves the volume alone.
constexpr float LOWEST_SLIDER_VALUE = 0.001f;

void AudioSlider::Describe(engine::Type<AudioSlider>& type) {
    type.Field("volumeSlider", &AudioSlider::m_volumeSlider)
        .Field("muteToggle", &AudioSlider::m_muteToggle)
        .Field("muteIcon", &AudioSlider::m_muteIcon)
        .Field("audioType", &AudioSlider::m_audioType);
}

void AudioSlider::CheckContent() const {
    if (m_audioType == VolumeControl::Channel::DungeonMaster) {
        throw std::runtime_error("The dungeon's channel cannot have a slider");
    }
}

VolumeControl& AudioSlider::Control() const {
    // Looked up afresh on each call and dereferenced untested, so the AudioManager has to be
    // available by the time OnCreate runs.
    return *ManagerCollection::Get<AudioManager>()->GetChannel(m_audioType);
}

void AudioSlider::OnCreate() {
    CheckContent();
    m_volumeSlider->SetValue(Control().GetVolumePercent());
    m_muteToggle->SetOn(Control().GetMute());
    ShowMuted(Control().GetMute());
    // The handlers are added after the first values are set, so that showing the stored state does
    // not write it back to the channel.
    m_volumeSlider->OnValueChanged.Add(this, &AudioSlider::OnSliderChanged);
    m_muteToggle->OnValueChanged.Add(this, &AudioSlider::OnAudioMuteToggle);
}

void AudioSlider::OnSliderChanged(float value) {
    // A value of 0.0005 is passed over, and the channel keeps the last volume it was given.
    if (value >= LOWEST_SLIDER_VALUE) {
        Control().SetVolumePercent(value);
    }
}

void AudioSlider::OnAudioMuteToggle(bool muted) {
    Control().Mute(muted);
    ShowMuted(muted);
}

void AudioSlider::ShowMuted(bool muted) {
    m_volumeSlider->SetInteractable(!muted);
    if (m_muteIcon) {
        m_muteIcon->SetActive(muted);
    }
}

} // namespace vusk::game
