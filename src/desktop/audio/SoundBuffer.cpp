/*
 * Wraps one OpenAL buffer, which is created and deleted with the object.
 */
#include "desktop/audio/SoundBuffer.h"

#include "desktop/audio/Decoder.h"

#include <AL/al.h>

namespace vusk::desktop {

SoundBuffer::SoundBuffer() {
    alGenBuffers(1, &m_id);
}

SoundBuffer::~SoundBuffer() {
    alDeleteBuffers(1, &m_id);
}

void SoundBuffer::Fill(std::span<const std::int16_t> samples, const Decoder& decoder) {
    // OpenAL copies the samples, so the caller may free them afterwards.
    alBufferData(m_id, decoder.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size_bytes()), decoder.Rate());
}

} // namespace vusk::desktop
