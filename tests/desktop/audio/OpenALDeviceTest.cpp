/*
 * Plays sources through a loopback device and measures what comes out, then checks the baked sound
 * files without a device. Engine frames and listening alternate in equal steps, so game time and
 * sound time advance together. Tests judge the peaks against two thresholds, one for silence and
 * one for clearly audible sound.
 */
#include "desktop/audio/OpenALDevice.h"

#include "desktop/audio/Decoder.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "support/EngineTest.h"

#include <cmath>
#include <gmock/gmock.h>

namespace vusk::desktop {
namespace {

using engine::AudioClip;
using engine::AudioSource;

// The highest absolute sample on each side, from 0 for silence.
struct Levels {
    float left = 0;
    float right = 0;
};

class OpenALDeviceTest : public test::EngineTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_device);
        // The device has to be in place before a source is spawned, since sources start on
        // enabling.
        m_engine->Provide<engine::IAudioDevice>(m_device);
    }

    AudioSource& Play(const std::string& settings) {
        return *Spawn("AudioSource: {playOnEnable: true, " + settings + "}").GetComponent<AudioSource>();
    }

    /// The peaks of what comes out meanwhile. As in the program, no frames run during a pause.
    Levels Hear(double seconds) {
        Levels levels;
        for (double time = 0; time < seconds; time += STEP) {
            Frames(m_engine->IsPaused() ? 0 : 1);
            const std::vector<float> mix = m_device->Listen(STEP);
            // Samples alternate left and right, so one step covers a pair.
            for (size_t index = 0; index < mix.size(); index += 2) {
                levels = {std::max(levels.left, std::abs(mix[index])),
                          std::max(levels.right, std::abs(mix[index + 1]))};
            }
        }
        return levels;
    }

    std::shared_ptr<OpenALDevice> m_device = OpenALDevice::OpenLoopback();
};

// The wide gap between the two keeps a faint remnant from passing as either silence or sound.
constexpr float QUIET = 1e-4f;
constexpr float CLEAR = 0.03f;

TEST_F(OpenALDeviceTest, MusicStreamsRoundItsLoopAndIsSilentWhileTheEngineIsPaused) {
    AudioSource& music = Play("clip: music/raid, loop: true");
    // Starting one second before the end, the five seconds heard below cross the loop point.
    music.Seek(music.Clip()->Length() - 1);
    for (int stretch = 0; stretch < 10; ++stretch) {
        EXPECT_GT(Hear(0.5).left, CLEAR) << stretch;
    }
    m_engine->SetPaused(true);
    // The moment of the switch is left out of the measurement.
    Hear(0.1);
    EXPECT_LT(Hear(0.5).left, QUIET);
    m_engine->SetPaused(false);
    EXPECT_GT(Hear(0.5).left, CLEAR);
}

TEST_F(OpenALDeviceTest, AStreamThatRanDryGoesOn) {
    Play("clip: music/raid");
    Hear(0.1);
    // Three seconds are drawn without a frame in between, so the engine cannot top up the stream.
    m_device->Listen(3);
    EXPECT_GT(Hear(0.5).left, CLEAR);
}

TEST_F(OpenALDeviceTest, AnEffectIsHeardOnItsSideAndEnds) {
    // At 450 the source is nearer than minDistance, yet it still has to lean to the right.
    Play("clip: basic/boom, placement: {spatialBlend: 1, minDistance: 500}").GetNode().SetPosition({450, 0});
    const Levels levels = Hear(1.2);
    EXPECT_GT(levels.right, CLEAR);
    EXPECT_GT(levels.right, 2 * levels.left);
    EXPECT_LT(Hear(0.3).right, QUIET);
}

TEST_F(OpenALDeviceTest, AMissingFileIsReportedOnce) {
    Play("loop: true").PlayOneShot(std::make_shared<AudioClip>("lost", 1));
    EXPECT_LT(Hear(0.3).left, QUIET);
    // The engine ran many frames meanwhile, and the failure must not be reported again in each.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

using BakedSoundTest = test::EngineTest;

TEST_F(BakedSoundTest, EveryClipHasItsListedLengthAndNeitherClipsNorLeansToOneSide) {
    const auto index = engine::ContentValue::Parse(engine::Content::Baked().Read("sound/clips.yaml").value(), "index");
    // With an empty index the loop would check nothing and pass.
    ASSERT_FALSE(index.Entries().empty());
    for (const auto& [name, length] : index.Entries()) {
        SCOPED_TRACE(name.Text());
        Decoder decoder(engine::LoadAsset<AudioClip>(name.Text())->ReadFile());
        const double samplesPerSecond = decoder.Rate() * decoder.Channels();
        // The room exceeds the listed length by at least a second, so a file that is too long
        // shows up instead of being cut: 2.3 s gets 4 s.
        std::vector<std::int16_t> room(static_cast<size_t>(samplesPerSecond * std::ceil(length.AsNumber() + 1)));
        const std::span<const std::int16_t> samples = decoder.Read(room);
        int peak = 0;
        double sum = 0;
        for (const int sample : samples) {
            peak = sample > peak ? sample : -sample > peak ? -sample : peak;
            sum += sample;
        }
        EXPECT_NEAR(samples.size() / samplesPerSecond, length.AsNumber(), 1e-4);
        // The lower bound catches near silence, the upper one keeps peaks short of the 16-bit
        // limit of 32767.
        EXPECT_THAT(peak, testing::AllOf(testing::Gt(300), testing::Lt(31000)));
        // The mean is the waveform's offset from zero, not its stereo balance: with a peak of
        // 10000 it must stay below 400.
        EXPECT_LT(std::abs(sum / samples.size()), 0.04 * peak);
    }
}

} // namespace
} // namespace vusk::desktop
