#pragma once

#include "engine/audio/AudioSource.h"

namespace vusk::game {

/// Audio sources that are used again once they fall silent. Their nodes own them.
class SourcePool {
public:
    /// The first source that is not playing, or else the one that `make` gives, which joins the pool.
    engine::AudioSource& Idle(const auto& make) {
        for (const auto& source : m_sources) {
            if (!source->IsPlaying()) {
                return *source;
            }
        }
        return *m_sources.emplace_back(make());
    }

    const std::vector<engine::Ref<engine::AudioSource>>& Sources() const { return m_sources; }

    void StopAll() const {
        for (const auto& source : m_sources) {
            if (source) {
                source->Stop();
            }
        }
    }

private:
    std::vector<engine::Ref<engine::AudioSource>> m_sources;
};

} // namespace vusk::game
