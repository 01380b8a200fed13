#pragma once

#include "engine/content/Asset.h"

namespace vusk::engine {

template <class T>
class Type;

/// One fader of the mixer, which data/Mixer.yaml lays out. Sources play into a group and groups into one another.
/// Everyone who loads a name shares the same group, and so its level.
class AudioMixerGroup {
public:
    /// At this level and below, a group is silent.
    static constexpr float SILENCE = -80;

    /// Throws when the group is unknown, or plays into one that is not listed before it.
    static std::shared_ptr<AudioMixerGroup> LoadAsset(std::string_view name);
    static void Describe(Type<AudioMixerGroup>& type);

    float Decibels() const { return m_decibels; }
    void SetDecibels(float decibels) { m_decibels = decibels; }

    /// The factor by which this group and all after it scale a sound.
    float Gain() const;

private:
    Asset<AudioMixerGroup> m_output;
    float m_decibels = 0;
};

} // namespace vusk::engine
