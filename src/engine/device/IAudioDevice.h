#pragma once

#include <cstdint>
#include <span>

namespace vusk::engine {

class AudioClip;

/// One clip that can be heard in this frame.
struct Voice {
    /// The same from frame to frame. A sound that jumps or starts again gets a new one.
    std::uint64_t id = 0;
    const AudioClip* clip = nullptr;
    double position = 0; ///< Seconds into the clip.
    float gain = 1;
    float pitch = 1;
    float pan = 0; ///< From -1, left, to 1. Stereo clips ignore it.
    bool loop = false;
};

/// The loudspeaker. The engine keeps the time of all playback itself, so a game runs the same without one.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    /// Called every frame with all that can be heard. A voice that is new starts at its position, one that is known
    /// plays on, and one that is missing stops. Never throws: a clip that cannot be played is logged and stays silent.
    virtual void Play(std::span<const Voice> voices) = 0;

    /// The game has been put away and nothing plays until the next Play: a device may stop mixing in the meantime.
    virtual void Rest() {}
};

} // namespace vusk::engine
