#pragma once

#include "base/Enum.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/scene/Component.h"

#include <optional>

namespace vusk::engine {

struct Voice;

/// How a spatial sound weakens between its two distances. Only a linear one ever falls silent.
VUSK_ENUM(Rolloff, Linear, Logarithmic);

/// Plays its clip, and any number of one-shots over it. It stops when it is disabled, and will not start until it is
/// enabled again. Time passes in it with or without a sound card.
class AudioSource final : public Component {
public:
    /// Where a sound seems to be. Distances are measured across the picture: depth does not count.
    struct Placement {
        float spatialBlend = 0; ///< From 0, heard the same everywhere, to 1.
        Rolloff rolloff = Rolloff::Linear;
        float minDistance = 0;
        float maxDistance = 600;

        static void Describe(Type<Placement>& type);
    };

    static void Describe(Type<AudioSource>& type);

    const Asset<AudioClip>& Clip() const { return m_clip; }
    /// Another clip ends the playing of the old one, but not the one-shots.
    void SetClip(Asset<AudioClip> clip);

    /// Without a group, the source plays straight into the speakers.
    const Asset<AudioMixerGroup>& Output() const { return m_output; }
    void SetOutput(Asset<AudioMixerGroup> output) { m_output = std::move(output); }

    float Volume() const { return m_volume; }
    void SetVolume(float volume);
    float Pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool PlayOnEnable() const { return m_playOnEnable; }
    void SetPlayOnEnable(bool play) { m_playOnEnable = play; }
    const Placement& GetPlacement() const { return m_placement; }
    void SetPlacement(const Placement& placement) { m_placement = placement; }

    /// Starts the clip from its beginning, also when paused.
    void Play();
    /// A one-shot follows the source's settings, but never loops.
    void PlayOneShot(Asset<AudioClip> clip);
    void Stop();
    void Pause() { m_paused = true; }
    void UnPause();

    /// True while the clip or a one-shot runs, heard or not. False while paused.
    bool IsPlaying() const { return !m_paused && (m_main || !m_oneShots.empty()); }

    /// Seconds into the clip; 0 when it is not playing, in which case seeking does nothing.
    float PlaybackTime() const { return m_main ? static_cast<float>(m_main->position) : 0; }
    void Seek(float seconds);

    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    friend class Playback;

    struct Sound {
        Asset<AudioClip> clip;
        std::uint64_t id;
        double position = 0;
        bool begun = false;

        /// Tells whether there is more to play.
        bool Advance(double seconds, bool loop);
    };

    Sound Begin(Asset<AudioClip> clip);
    void Advance(float seconds);
    void AppendVoices(Vec2 ear, std::vector<Voice>& voices) const;

    Asset<AudioClip> m_clip;
    Asset<AudioMixerGroup> m_output;
    Placement m_placement;
    float m_volume = 1;
    float m_pitch = 1;
    bool m_loop = false;
    bool m_playOnEnable = false;

    bool m_paused = false;
    std::optional<Sound> m_main;
    std::vector<Sound> m_oneShots;
};

} // namespace vusk::engine
