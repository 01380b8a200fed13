/*
 * Plays a voice through one OpenAL source, either from a buffer decoded beforehand or from a ring
 * of buffers filled piece by piece as the clip is decoded. Whether m_stream is set decides which.
 * Follow has to be called again and again: it passes on the voice's settings and refills the ring.
 */
#include "desktop/audio/Channel.h"

#include "desktop/audio/Decoder.h"
#include "desktop/audio/SoundBuffer.h"
#include "engine/audio/AudioClip.h"

#include <AL/al.h>
#include <AL/alext.h>
#include <array>
#include <cmath>
#include <vector>

namespace vusk::desktop {
namespace {

constexpr int STREAM_BUFFERS = 8;
constexpr int BUFFERS_PER_SECOND = 4;
constexpr double RING_OUT_SECONDS = 0.15;

} // namespace

struct Channel::Stream {
    explicit Stream(std::string bytes) : decoder(std::move(bytes)) {}

    /// Empty at the end of a clip that does not loop.
    std::span<const std::int16_t> NextPiece(bool loop) {
        std::span<const std::int16_t> piece = decoder.Read(samples);
        if (piece.empty() && loop) {
            // A clip without samples is still empty after the rewind, so the caller stops instead
            // of looping forever.
            decoder.Seek(0);
            piece = decoder.Read(samples);
        }
        return piece;
    }

    // Declared before samples, whose size is worked out from it: 44100 Hz in stereo gives 22050
    // samples, a quarter of a second.
    Decoder decoder;
    std::vector<std::int16_t> samples =
        std::vector<std::int16_t>(static_cast<size_t>(decoder.Rate() / BUFFERS_PER_SECOND * decoder.Channels()));
    std::array<SoundBuffer, STREAM_BUFFERS> ring;
    // The slot to fill next. Buffers come back in the order they were queued, so while queued is
    // below STREAM_BUFFERS this one is free.
    int next = 0;
    int queued = 0;
};

Channel::Channel(const engine::Voice& voice, const SoundBuffer& whole) {
    alGenSources(1, &m_source);
    alSourcei(m_source, AL_BUFFER, static_cast<ALint>(whole.Id()));
    alSourcef(m_source, AL_SEC_OFFSET, static_cast<float>(voice.position));
    Follow(voice);
    alSourcePlay(m_source);
}

Channel::Channel(const engine::Voice& voice) : m_stream(std::make_unique<Stream>(voice.clip->ReadFile())) {
    // Must come before Follow, which fills the ring from here and starts the source.
    m_stream->decoder.Seek(voice.position);
    alGenSources(1, &m_source);
    // Music goes straight to the two speakers, not through a model of the listener's room.
    alSourcei(m_source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
    Follow(voice);
}

Channel::~Channel() {
    // Runs before the members are destroyed, so the source lets go of the ring's buffers first.
    alDeleteSources(1, &m_source);
}

void Channel::Follow(const engine::Voice& voice) {
    Adjust(voice);
    m_nearEnd = !voice.loop && voice.clip->Length() - voice.position < RING_OUT_SECONDS;
    if (m_stream) {
        // A stream loops by rewinding the decoder, since AL_LOOPING would repeat the queued
        // pieces.
        TopUp(voice.loop);
    } else {
        alSourcei(m_source, AL_LOOPING, voice.loop);
    }
}

void Channel::Adjust(const engine::Voice& voice) {
    alSourcef(m_source, AL_GAIN, voice.gain);
    alSourcef(m_source, AL_PITCH, voice.pitch);
    // The speakers stand 30 degrees to either side, and the sine of that is a half.
    const float side = voice.pan / 2;
    // Keeps the source at distance 1 whatever the pan: a pan of 1 gives 0.5 to the side and 0.87
    // ahead.
    alSource3f(m_source, AL_POSITION, side, 0, -std::sqrt(1 - side * side));
}

void Channel::TopUp(bool loop) {
    // Asked first: a source that runs dry after this is restarted next time, without repeating what it has played.
    const bool wasPlaying = IsPlaying();
    ALint played = 0;
    alGetSourcei(m_source, AL_BUFFERS_PROCESSED, &played);
    std::array<ALuint, STREAM_BUFFERS> freed{};
    alSourceUnqueueBuffers(m_source, played, freed.data());

    Stream& stream = *m_stream;
    // With 3 of 8 buffers played, queued drops to 5 and three pieces are added, fewer if the clip
    // ends.
    for (stream.queued -= played; stream.queued < STREAM_BUFFERS; ++stream.queued) {
        const std::span<const std::int16_t> piece = stream.NextPiece(loop);
        if (piece.empty()) {
            break;
        }
        SoundBuffer& buffer = stream.ring[std::exchange(stream.next, (stream.next + 1) % STREAM_BUFFERS)];
        buffer.Fill(piece, stream.decoder);
        const ALuint id = buffer.Id();
        alSourceQueueBuffers(m_source, 1, &id);
    }
    if (!wasPlaying && stream.queued > 0) {
        alSourcePlay(m_source);
    }
}

bool Channel::IsPlaying() const {
    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

bool Channel::IsRingingOut() const {
    return m_nearEnd && IsPlaying();
}

} // namespace vusk::desktop
