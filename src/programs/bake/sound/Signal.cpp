/*
 * Holds the arithmetic on samples: mixing, shaping, trimming, looping and setting levels.
 * Positions in time go through SamplesIn, which counts the samples of all channels together.
 * Levels are given in decibels and turned into factors by Gain, so that 0 leaves a sample as it is
 * and -20 makes it a tenth.
 */
#include "programs/bake/sound/Signal.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace vusk::bake {
namespace {

constexpr float INAUDIBLE_DECIBELS = -50;
constexpr float ATTACK_FRAMES = 0.001f * Signal::RATE;
constexpr float RELEASE_FRAMES = 0.008f * Signal::RATE;

float Gain(float decibels) {
    return std::pow(10.0f, decibels / 20);
}

// `progress` runs from 0 to just below 1. Halfway through, Hit is down to about 0.11, Swell is at
// its full 1 and Rise is at 0.25.
float Strength(Envelope envelope, float progress) {
    switch (envelope) {
    case Envelope::Hit: return std::exp(-3 * progress) * (1 - progress);
    case Envelope::Swell: return std::sin(std::numbers::pi_v<float> * progress);
    case Envelope::Rise: return progress * progress;
    case Envelope::Flat: break;
    }
    return 1;
}

} // namespace

Signal Signal::FromBytes(int channels, std::string_view bytes) {
    std::vector<float> samples(bytes.size() / sizeof(float));
    // The view need not be aligned for floats, so its bytes are copied rather than read in place.
    // Bytes left over after the last whole float are dropped.
    std::copy_n(bytes.data(), samples.size() * sizeof(float), reinterpret_cast<char*>(samples.data()));
    return Signal(channels, std::move(samples));
}

std::string_view Signal::Bytes() const {
    return {reinterpret_cast<const char*>(m_samples.data()), m_samples.size() * sizeof(float)};
}

size_t Signal::SamplesIn(double seconds) const {
    // Rounding comes before the multiplication, so the result is a whole number of frames and the
    // channels cannot get swapped.
    return std::lround(seconds * RATE) * m_channels;
}

float Signal::Peak() const {
    float peak = 0;
    for (const float sample : m_samples) {
        peak = std::max(peak, std::abs(sample));
    }
    return peak;
}

void Signal::Scale(float factor) {
    for (float& sample : m_samples) {
        sample *= factor;
    }
}

void Signal::Mix(const Signal& other, double start) {
    const size_t offset = SamplesIn(start);
    // The new samples are zero, so a gap before `other` is silent.
    m_samples.resize(std::max(m_samples.size(), offset + other.m_samples.size()));
    for (size_t index = 0; index < other.m_samples.size(); ++index) {
        m_samples[offset + index] += other.m_samples[index];
    }
}

void Signal::Shape(Envelope envelope) {
    for (size_t index = 0; index < m_samples.size(); ++index) {
        m_samples[index] *= Strength(envelope, static_cast<float>(index) / m_samples.size());
    }
}

void Signal::Trim() {
    // The floor follows the sound's own peak, at about 0.003 of it, so a quiet sound is not cut
    // shorter than a loud one.
    const float floor = Peak() * Gain(INAUDIBLE_DECIBELS);
    while (!m_samples.empty() && (std::abs(m_samples.back()) <= floor || m_samples.size() % m_channels != 0)) {
        m_samples.pop_back();
    }
    for (size_t index = 0; index < m_samples.size(); ++index) {
        const size_t frame = index / m_channels;
        // The first and last frames become zero. In a sound too short for both ramps, the lower of
        // the two counts.
        m_samples[index] *= std::min({1.0f, frame / ATTACK_FRAMES, (Frames() - 1 - frame) / RELEASE_FRAMES});
    }
}

void Signal::Fold(double seconds) {
    const size_t length = SamplesIn(seconds);
    if (length == 0) {
        throw std::runtime_error("the loop has no length");
    }
    // In a loop of 4 seconds, a sound of 5 has its last second added to its first. A sound shorter
    // than the loop is filled up with silence by the resize.
    for (size_t index = length; index < m_samples.size(); ++index) {
        m_samples[index % length] += m_samples[index];
    }
    m_samples.resize(length);
}

void Signal::SetPeak(float decibels) {
    const float peak = Peak();
    if (peak < 1e-5f) {
        throw std::runtime_error("it makes no sound");
    }
    Scale(Gain(decibels) / peak);
}

void Signal::SetLoudness(float decibels, double window) {
    // The peak is raised to the ceiling first, and the last step can only lower it, so the ceiling
    // holds.
    SetPeak(CEILING_DECIBELS);
    const size_t length = SamplesIn(window);
    const auto energyAt = [this](size_t index) { return static_cast<double>(m_samples[index]) * m_samples[index]; };
    double energy = 0;
    double highest = 0;
    for (size_t index = 0; index < m_samples.size(); ++index) {
        // A running sum: each sample enters the window as the one `length` places back leaves it.
        // The sum is divided by the full window even for a shorter sound, which therefore counts
        // as quieter.
        energy += energyAt(index) - (index >= length ? energyAt(index - length) : 0);
        highest = std::max(highest, energy);
    }
    // If the loudest window measures 0.2 and -20 decibels (0.1) are wanted, the factor is 0.5. If
    // it measures 0.05, the factor 2 is held at 1.
    Scale(std::min(1.0f, Gain(decibels) / static_cast<float>(std::sqrt(highest / length))));
}

} // namespace vusk::bake
