/*
 * Keeps a channel's chosen volume apart from the level of its mixer group, so that muting can
 * silence the group and unmuting can bring the volume back.
 */
#include "game/audio/VolumeControl.h"

#include "engine/Engine.h"
#include "engine/device/IPreferences.h"

#include <algorithm>

namespace vusk::game {

// The group's level at this moment becomes both the maximum and the starting volume.
VolumeControl::VolumeControl(Channel channel)
    : m_channel(channel),
      m_mixer(engine::LoadAsset<engine::AudioMixerGroup>(ToString(channel))),
      m_defaultVolume(m_mixer->Decibels()),
      m_volume(m_defaultVolume) {}

void VolumeControl::SetVolume(float decibels) {
    m_volume = decibels;
    m_mixer->SetDecibels(decibels);
}

void VolumeControl::Mute(bool isMute) {
    m_mixer->SetDecibels(isMute ? ZERO_VOLUME : m_volume);
    // The mixer is set on every call, but listeners hear only of a real change.
    if (std::exchange(m_isMute, isMute) != isMute) {
        OnMuteChanged.Raise(isMute);
    }
}

void VolumeControl::SaveProfile() const {
    auto& preferences = engine::Service<engine::IPreferences>();
    // Saves the chosen volume, not the mixer's level, so a muted channel keeps it.
    preferences.SetFloat(ToString(m_channel) + "_volume", m_volume);
    preferences.SetInt(ToString(m_channel) + "_mute", m_isMute);
}

void VolumeControl::LoadProfile() {
    const auto& preferences = engine::Service<engine::IPreferences>();
    // A damaged file must not deafen anyone.
    SetVolume(std::min(m_defaultVolume, preferences.GetFloat(ToString(m_channel) + "_volume", m_defaultVolume)));
    // Must follow SetVolume, which writes to the mixer and would make a muted channel audible
    // again.
    Mute(preferences.GetInt(ToString(m_channel) + "_mute", m_isMute) > 0);
}

} // namespace vusk::game
