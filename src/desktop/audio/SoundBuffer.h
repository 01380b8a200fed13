#pragma once

#include <cstdint>
#include <span>

namespace vusk::desktop {

class Decoder;

/// Samples in OpenAL's keeping. It must outlive any source that plays it.
class SoundBuffer {
public:
    SoundBuffer();
    ~SoundBuffer();
    SoundBuffer(const SoundBuffer&) = delete;
    SoundBuffer& operator=(const SoundBuffer&) = delete;

    unsigned Id() const { return m_id; }

    /// The samples came from `decoder`, which knows their format.
    void Fill(std::span<const std::int16_t> samples, const Decoder& decoder);

private:
    unsigned m_id = 0;
};

} // namespace vusk::desktop
