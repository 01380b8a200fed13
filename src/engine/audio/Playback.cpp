/*
 * Once a frame, moves every playing source forward and gathers their voices into one list for the
 * device. Sources add themselves through Track and are dropped here once they no longer play.
 */
#include "engine/audio/Playback.h"

#include "engine/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace vusk::engine {

void Playback::Advance(float seconds) {
    // This comes first, so that the loop below meets no destroyed source.
    std::erase_if(m_sources, [](const Ref<AudioSource>& source) { return !source || !source->IsPlaying(); });
    const Vec2 ear = m_listener ? m_listener->GetNode().Position().XY() : Vec2();
    m_voices.clear();
    for (const Ref<AudioSource>& source : m_sources) {
        source->Advance(seconds);
        source->AppendVoices(ear, m_voices);
    }
    Submit();
}

void Playback::Suspend() {
    // Only the voices go; the sources keep their positions.
    m_voices.clear();
    Submit();
    if (IAudioDevice* device = FindService<IAudioDevice>()) {
        device->Rest();
    }
}

void Playback::SetListener(AudioListener& listener) {
    m_listener = listener;
}

void Playback::Track(AudioSource& source) {
    // A source listed twice would advance twice a frame.
    if (std::find(m_sources.begin(), m_sources.end(), &source) == m_sources.end()) {
        m_sources.emplace_back(source);
    }
}

void Playback::Submit() const {
    if (IAudioDevice* device = FindService<IAudioDevice>()) {
        device->Play(m_voices);
    }
}

} // namespace vusk::engine
