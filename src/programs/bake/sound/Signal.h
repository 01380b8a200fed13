#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vusk::bake {

/// How the strength of a sound changes over its length.
enum class Envelope { Flat, Hit, Swell, Rise };

/// Sound as interleaved samples. They may pass 1 until SetLoudness has had the last word.
class Signal {
public:
    static constexpr int RATE = 44100;
    /// Leaves room for the overshoot of lossy coding.
    static constexpr float CEILING_DECIBELS = -2.5f;

    explicit Signal(int channels = 1, std::vector<float> samples = {})
        : m_channels(channels), m_samples(std::move(samples)) {}

    /// The bytes are 32-bit floats.
    static Signal FromBytes(int channels, std::string_view bytes);
    std::string_view Bytes() const;

    int Channels() const { return m_channels; }
    const std::vector<float>& Samples() const { return m_samples; }
    double Seconds() const { return static_cast<double>(Frames()) / RATE; }
    float Peak() const;

    /// Grows as needed. Both must have the same number of channels.
    void Mix(const Signal& other, double start);
    void Shape(Envelope envelope);

    /// Cuts off the inaudible end, and ramps both ends so that they do not click.
    void Trim();

    /// Makes a loop of this length: whatever rings on past its end is added to its beginning.
    void Fold(double seconds);

    /// These two throw when there is only silence.
    void SetPeak(float decibels);
    /// Brings the loudest stretch of `window` seconds to this level, or as near as the ceiling allows.
    void SetLoudness(float decibels, double window);

private:
    size_t Frames() const { return m_samples.size() / m_channels; }
    size_t SamplesIn(double seconds) const;
    void Scale(float factor);

    int m_channels;
    std::vector<float> m_samples;
};

} // namespace vusk::bake
