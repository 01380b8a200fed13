#pragma once

#include "engine/device/IAudioDevice.h"

#include <memory>

namespace vusk::desktop {

class SoundBuffer;

/// An OpenAL source that plays one voice, and stops when it is destroyed.
class Channel {
public:
    /// Plays a clip that is decoded already. The buffer must outlive the channel.
    Channel(const engine::Voice& voice, const SoundBuffer& whole);
    /// Decodes the clip while it plays. Throws when it cannot be read.
    explicit Channel(const engine::Voice& voice);
    ~Channel();
    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    /// Takes the voice's settings, and tops up a stream. A stream lasts two seconds between calls.
    void Follow(const engine::Voice& voice);

    /// The card lags behind the engine, so a voice that has just ended there has a moment left to play here.
    bool IsRingingOut() const;

private:
    struct Stream;

    void Adjust(const engine::Voice& voice);
    void TopUp(bool loop);
    bool IsPlaying() const;

    std::unique_ptr<Stream> m_stream;
    unsigned m_source = 0;
    bool m_nearEnd = false;
};

} // namespace vusk::desktop
