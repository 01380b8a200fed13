#pragma once

#include <cstdint>
#include <span>
#include <string>

struct sf_private_tag;

namespace vusk::desktop {

/// Turns a sound file that is held in memory into 16-bit samples, a piece at a time.
class Decoder {
public:
    /// Throws when the bytes are not mono or stereo sound.
    explicit Decoder(std::string bytes);
    ~Decoder();
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    int Channels() const { return m_channels; }
    int Rate() const { return m_rate; }

    void Seek(double seconds);

    /// Gives the part of `samples` that was filled: less than all of it only at the end of the file.
    std::span<std::int16_t> Read(std::span<std::int16_t> samples);

private:
    std::string m_bytes;
    std::int64_t m_offset = 0;
    sf_private_tag* m_file = nullptr;
    std::int64_t m_frames = 0;
    int m_channels = 0;
    int m_rate = 0;
};

} // namespace vusk::desktop
