#pragma once

#include "engine/device/IAudioDevice.h"
#include "engine/scene/Ref.h"

#include <vector>

namespace vusk::engine {

class AudioListener;
class AudioSource;

/// Keeps the time of all sources that play, and tells the device, if there is one, what can be heard. A Global.
class Playback {
public:
    /// Runs once a frame, in real time: slowing the game does not slow its sounds.
    void Advance(float seconds);

    /// Takes everything off the device until the next Advance, which goes on from the same place.
    void Suspend();

    /// What could be heard in the last frame.
    std::span<const Voice> Voices() const { return m_voices; }

private:
    friend class AudioListener;
    friend class AudioSource;

    void SetListener(AudioListener& listener);
    void Track(AudioSource& source);
    std::uint64_t NewVoiceId() { return ++m_lastVoiceId; }
    void Submit() const;

    Ref<AudioListener> m_listener;
    std::vector<Ref<AudioSource>> m_sources;
    std::vector<Voice> m_voices;
    std::uint64_t m_lastVoiceId = 0;
};

} // namespace vusk::engine
