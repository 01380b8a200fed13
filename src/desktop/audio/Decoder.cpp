/*
 * Decodes a sound file held in memory: libsndfile reads m_bytes through callbacks that get this
 * object as their user data and share m_offset as the file position. The object must therefore
 * stay at one address while the file is open.
 */
#include "desktop/audio/Decoder.h"

#include <algorithm>
#include <cstdio>
#include <sndfile.h>
#include <stdexcept>

namespace vusk::desktop {

Decoder::Decoder(std::string bytes) : m_bytes(std::move(bytes)) {
    SF_VIRTUAL_IO memory{
        .get_filelen = [](void* self) -> sf_count_t { return std::ssize(static_cast<Decoder*>(self)->m_bytes); },
        .seek = [](sf_count_t offset, int whence, void* self) -> sf_count_t {
            auto& decoder = *static_cast<Decoder*>(self);
            const sf_count_t size = std::ssize(decoder.m_bytes);
            const sf_count_t origin = whence == SEEK_CUR ? decoder.m_offset : whence == SEEK_END ? size : 0;
            // The clamp keeps the offset within the bytes, as copy throws for a start beyond their
            // end.
            return decoder.m_offset = std::clamp<sf_count_t>(origin + offset, 0, size);
        },
        .read = [](void* target, sf_count_t count, void* self) -> sf_count_t {
            auto& decoder = *static_cast<Decoder*>(self);
            const sf_count_t copied = decoder.m_bytes.copy(static_cast<char*>(target), count, decoder.m_offset);
            decoder.m_offset += copied;
            return copied;
        },
        .write = nullptr,
        .tell = [](void* self) -> sf_count_t { return static_cast<Decoder*>(self)->m_offset; },
    };
    SF_INFO info{};
    m_file = sf_open_virtual(&memory, SFM_READ, &info, this);
    if (!m_file) {
        throw std::runtime_error(sf_strerror(nullptr));
    }
    if (info.channels > 2) {
        // The destructor does not run when a constructor throws, so the file is closed here.
        sf_close(m_file);
        throw std::runtime_error("More than two channels");
    }
    m_frames = info.frames;
    m_channels = info.channels;
    m_rate = info.samplerate;
}

Decoder::~Decoder() {
    sf_close(m_file);
}

void Decoder::Seek(double seconds) {
    sf_seek(m_file, std::clamp<sf_count_t>(static_cast<sf_count_t>(seconds * m_rate), 0, m_frames), SEEK_SET);
}

std::span<std::int16_t> Decoder::Read(std::span<std::int16_t> samples) {
    // Counts in whole frames: 22050 stereo samples ask for 11025 frames, and if 1000 are left,
    // 2000 samples come back. At the end the span is empty.
    return samples.first(sf_readf_short(m_file, samples.data(), std::ssize(samples) / m_channels) * m_channels);
}

} // namespace vusk::desktop
