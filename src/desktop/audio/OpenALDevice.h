#pragma once

#include "engine/device/IAudioDevice.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace vusk::desktop {

class Channel;
class SoundBuffer;

/// Sound through OpenAL Soft. Short clips are decoded on first use and kept; long ones are streamed. One at a time.
class OpenALDevice final : public engine::IAudioDevice {
public:
    static constexpr int LOOPBACK_RATE = 44100;

    /// Null when there is no sound card.
    static std::shared_ptr<OpenALDevice> Open();
    /// A device that plays only into Listen. Null when the library cannot do that.
    static std::shared_ptr<OpenALDevice> OpenLoopback();

    ~OpenALDevice() override;

    void Play(std::span<const engine::Voice> voices) override;
    /// Stops the library's mixing, which otherwise goes on while the game is minimised. A loopback device has none.
    void Rest() override;

    /// The next stretch of a loopback device's mix, left and right in turn.
    std::vector<float> Listen(double seconds);

private:
    struct Context;

    explicit OpenALDevice(std::unique_ptr<Context> context);
    static std::shared_ptr<OpenALDevice> Adopt(std::unique_ptr<Context> context);

    void Start(const engine::Voice& voice);
    const SoundBuffer& Decoded(const engine::AudioClip& clip);

    // In this order, so that channels go before their buffers, and those before the context.
    std::unique_ptr<Context> m_context;
    std::map<std::string, std::unique_ptr<SoundBuffer>> m_buffers;
    std::map<std::uint64_t, std::unique_ptr<Channel>> m_channels;
    std::set<std::string> m_brokenClips;
    bool m_isResting = false;
};

} // namespace vusk::desktop
