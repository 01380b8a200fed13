/*
 * Keeps a set of playing channels in step with the voices passed to each Play call. A voice met
 * for the first time gets a channel, which either streams its clip or plays a buffer decoded once
 * per clip name; later calls only update it. A clip that fails to start is logged and passed over
 * from then on. Rest pauses the device until the next Play, and a loopback device gives its mix to
 * Listen.
 */
#include "desktop/audio/OpenALDevice.h"

#include "desktop/audio/Channel.h"
#include "desktop/audio/Decoder.h"
#include "desktop/audio/SoundBuffer.h"
#include "engine/Diagnostics.h"
#include "engine/audio/AudioClip.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <cmath>
#include <utility>

namespace vusk::desktop {
namespace {

// A clip of exactly this length is still kept whole; only a longer one is streamed.
constexpr float LONGEST_KEPT_SECONDS = 4;
/// Well below the library's limit, and more than an ear can tell apart. Further voices wait for a free channel.
constexpr size_t MAX_CHANNELS = 64;

} // namespace

struct OpenALDevice::Context {
    Context(ALCdevice* opened, std::vector<ALCint> attributes, bool isLoopback)
        : device(opened), canPause(!isLoopback && opened && alcIsExtensionPresent(opened, "ALC_SOFT_pause_device")) {
        // The list holds pairs of key and value and ends with a zero, so a caller's attributes
        // must come without an end mark of their own.
        attributes.insert(attributes.end(), {ALC_HRTF_SOFT, ALC_FALSE, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0});
        context = device ? alcCreateContext(device, attributes.data()) : nullptr;
        if (context) {
            alcMakeContextCurrent(context);
            // The engine has worked out the roll-off already.
            alDistanceModel(AL_NONE);
        }
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    // The order matters: the context is made no longer current, then destroyed, and only then is
    // its device closed.
    ~Context() {
        if (context) {
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device) {
            alcCloseDevice(device);
        }
    }

    ALCdevice* device;
    ALCcontext* context = nullptr;
    bool canPause;
};

OpenALDevice::OpenALDevice(std::unique_ptr<Context> context) : m_context(std::move(context)) {}

OpenALDevice::~OpenALDevice() = default;

std::shared_ptr<OpenALDevice> OpenALDevice::Adopt(std::unique_ptr<Context> context) {
    // On failure the Context dies with this call, and closes the device if one was opened.
    return context->context ? std::shared_ptr<OpenALDevice>(new OpenALDevice(std::move(context))) : nullptr;
}

std::shared_ptr<OpenALDevice> OpenALDevice::Open() {
    return Adopt(std::make_unique<Context>(alcOpenDevice(nullptr), std::vector<ALCint>(), false));
}

std::shared_ptr<OpenALDevice> OpenALDevice::OpenLoopback() {
    const std::vector<ALCint> format = {ALC_FREQUENCY,   LOOPBACK_RATE,        ALC_FORMAT_CHANNELS_SOFT,
                                        ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT};
    return Adopt(std::make_unique<Context>(alcLoopbackOpenDeviceSOFT(nullptr), format, true));
}

void OpenALDevice::Play(std::span<const engine::Voice> voices) {
    if (std::exchange(m_isResting, false)) {
        alcDeviceResumeSOFT(m_context->device);
    }
    // Done before any voice starts, so that the places freed here can be taken in the same call. A
    // channel that is still ringing out keeps its place.
    std::erase_if(m_channels, [voices](const auto& entry) {
        return std::ranges::find(voices, entry.first, &engine::Voice::id) == voices.end() &&
               !entry.second->IsRingingOut();
    });
    for (const engine::Voice& voice : voices) {
        if (const auto known = m_channels.find(voice.id); known != m_channels.end()) {
            known->second->Follow(voice);
        } else if (m_channels.size() < MAX_CHANNELS && !m_brokenClips.contains(voice.clip->Name())) {
            Start(voice);
        }
    }
}

void OpenALDevice::Rest() {
    if (m_context->canPause && !m_isResting) {
        alcDevicePauseSOFT(m_context->device);
        m_isResting = true;
    }
}

// The handler covers the whole body, so a clip that cannot be opened or decoded does not keep the
// voices after it from playing.
void OpenALDevice::Start(const engine::Voice& voice) try {
    const bool streams = voice.clip->Length() > LONGEST_KEPT_SECONDS;
    m_channels.emplace(voice.id, streams ? std::make_unique<Channel>(voice)
                                         : std::make_unique<Channel>(voice, Decoded(*voice.clip)));
} catch (const std::exception& error) {
    m_brokenClips.insert(voice.clip->Name());
    engine::LogError("Cannot play " + voice.clip->Name() + ": " + error.what());
}

const SoundBuffer& OpenALDevice::Decoded(const engine::AudioClip& clip) {
    std::unique_ptr<SoundBuffer>& buffer = m_buffers[clip.Name()];
    if (!buffer) {
        Decoder decoder(clip.ReadFile());
        // One frame is added against rounding. Half a second of stereo at 44100 Hz gives (22050 +
        // 1) * 2 = 44102 samples, and Fill gets only the part that Read filled.
        std::vector<std::int16_t> samples((std::lround(clip.Length() * decoder.Rate()) + 1) * decoder.Channels());
        buffer = std::make_unique<SoundBuffer>();
        buffer->Fill(decoder.Read(samples), decoder);
    }
    return *buffer;
}

std::vector<float> OpenALDevice::Listen(double seconds) {
    const auto frames = static_cast<ALCsizei>(std::lround(seconds * LOOPBACK_RATE));
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    alcRenderSamplesSOFT(m_context->device, samples.data(), frames);
    return samples;
}

} // namespace vusk::desktop
