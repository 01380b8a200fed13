/*
 * Runs the sounds of one source: a main clip and a list of one-shots, each with its own position
 * and voice id. Starting a sound also registers the source with the playback, which then calls
 * Advance and AppendVoices on it every frame until it is paused or has nothing left to play.
 * Advance moves the positions and drops what has ended, and AppendVoices describes the rest as
 * voices for the device.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Playback.h"
#include "engine/content/Type.h"
#include "engine/math/Scalar.h"

namespace vusk::engine {
namespace {

constexpr float LOWEST_PITCH = 0.01f;

// With distances 0 and 600, a linear sound at 150 has a factor of 0.75. With 100 and 600, a
// logarithmic one has 100/200 = 0.5 at 200 and stays at 1/6 from 600 on. Raising both sides of
// that division to at least 1 keeps a tiny distance from dividing by zero or amplifying.
float Attenuation(const AudioSource::Placement& placement, float distance) {
    if (distance <= placement.minDistance) {
        return 1;
    }
    return placement.rolloff == Rolloff::Linear
               ? InverseLerp(placement.maxDistance, placement.minDistance, distance)
               : std::max(placement.minDistance, 1.0f) / std::max(std::min(distance, placement.maxDistance), 1.0f);
}

} // namespace

void AudioSource::Placement::Describe(Type<Placement>& type) {
    type.Field("spatialBlend", &Placement::spatialBlend)
        .Field("rolloff", &Placement::rolloff)
        .Field("minDistance", &Placement::minDistance)
        .Field("maxDistance", &Placement::maxDistance);
}

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::m_clip)
        .Field("output", &AudioSource::m_output)
        .Field("placement", &AudioSource::m_placement)
        .Field("volume", &AudioSource::m_volume)
        .Field("pitch", &AudioSource::m_pitch)
        .Field("loop", &AudioSource::m_loop)
        .Field("playOnEnable", &AudioSource::m_playOnEnable)
        .Action("Play", &AudioSource::Play)
        .Action("Stop", &AudioSource::Stop);
}

void AudioSource::OnEnable() {
    if (m_playOnEnable) {
        Play();
    }
}

void AudioSource::SetClip(Asset<AudioClip> clip) {
    if (clip != m_clip) {
        m_clip = std::move(clip);
        m_main.reset();
    }
}

void AudioSource::SetVolume(float volume) {
    m_volume = Clamp01(volume);
}

AudioSource::Sound AudioSource::Begin(Asset<AudioClip> clip) {
    // This clears the pause for the whole source, so a one-shot also sets a paused main clip going
    // again.
    UnPause();
    return {std::move(clip), Global<Playback>().NewVoiceId()};
}

void AudioSource::Play() {
    if (m_clip && IsActiveAndEnabled()) {
        m_main = Begin(m_clip);
    }
}

void AudioSource::PlayOneShot(Asset<AudioClip> clip) {
    if (clip && IsActiveAndEnabled()) {
        m_oneShots.push_back(Begin(std::move(clip)));
    }
}

void AudioSource::Stop() {
    m_main.reset();
    m_oneShots.clear();
    m_paused = false;
}

void AudioSource::UnPause() {
    m_paused = false;
    // The playback drops a paused source at its next Advance, so it has to be told of it again.
    Global<Playback>().Track(*this);
}

void AudioSource::Seek(float seconds) {
    if (m_main) {
        // The jump makes a new voice with its own id. Since it has not begun, the next frame
        // leaves its position as given. Seeking to the very end finishes the clip, or wraps to 0
        // if it loops.
        m_main = {m_main->clip, Global<Playback>().NewVoiceId(), std::clamp(seconds, 0.0f, m_main->clip->Length())};
    }
}

bool AudioSource::Sound::Advance(double seconds, bool loop) {
    // The step of the frame in which a sound starts had passed before it.
    position += std::exchange(begun, true) ? seconds : 0;
    if (loop) {
        // In a clip of 2 seconds, 2.1 becomes 0.1, so the overshoot is kept and the loop does not
        // drift.
        position = std::fmod(position, clip->Length());
    }
    return position < clip->Length();
}

void AudioSource::Advance(float seconds) {
    // Pitch scales time: at pitch 2, a frame of 0.02 seconds moves a sound by 0.04. The lower
    // bound keeps sounds moving forward even at a pitch of zero or less.
    const double step = seconds * std::max(m_pitch, LOWEST_PITCH);
    if (m_main && !m_main->Advance(step, m_loop)) {
        m_main.reset();
    }
    for (auto sound = m_oneShots.begin(); sound != m_oneShots.end();) {
        sound = sound->Advance(step, false) ? sound + 1 : m_oneShots.erase(sound);
    }
}

void AudioSource::AppendVoices(Vec2 ear, std::vector<Voice>& voices) const {
    const Vec2 offset = GetNode().Position().XY() - ear;
    // The blend weighs distance against none: an attenuation of 0.5 at a blend of 0.5 gives 0.75.
    const float gain = m_volume * (m_output ? m_output->Gain() : 1) *
                       Lerp(1.0f, Attenuation(m_placement, offset.Length()), m_placement.spatialBlend);
    // A silent sound gets no voice, but Advance still moves it, so it comes back at the right
    // place once it can be heard.
    if (gain <= 0) {
        return;
    }
    // Maps the horizontal offset to -1 at the left and 1 at the right: with a maxDistance of 600,
    // an offset of 300 gives 2 * 0.75 - 1 = 0.5.
    const float side = 2 * InverseLerp(-m_placement.maxDistance, m_placement.maxDistance, offset.x) - 1;
    const auto append = [&](const Sound& sound, bool loop) {
        voices.push_back({sound.id, sound.clip.get(), sound.position, gain, std::max(m_pitch, LOWEST_PITCH),
                          side * m_placement.spatialBlend, loop});
    };
    if (m_main) {
        append(*m_main, m_loop);
    }
    for (const Sound& sound : m_oneShots) {
        append(sound, false);
    }
}

} // namespace vusk::engine
