/*
 * Plays a one-second clip through AudioSource and reads the result from the voices that Playback
 * lists, so no sound has to be heard. Frames are 1/30 of a second, and a sound stands at its
 * starting point on the first frame after Play or Seek.
 */
#include "engine/audio/AudioSource.h"

#include "engine/Time.h"
#include "engine/audio/Playback.h"
#include "engine/content/ContentValue.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

class AudioSourceTest : public test::EngineTest {
protected:
    AudioSource& Source(const std::string& settings = "") {
        auto& source = *Spawn("AudioSource: {" + settings + "}").GetComponent<AudioSource>();
        source.SetClip(m_second);
        return source;
    }
    static std::span<const Voice> Voices() { return Global<Playback>().Voices(); }

    Asset<AudioClip> m_second = std::make_shared<AudioClip>("second", 1);
};

TEST_F(AudioSourceTest, TimeRunsWithoutADeviceAtTheSourcesPitchWhateverTheGamesSpeed) {
    AudioSource& source = Source("pitch: 2");
    Time::SetScale(0);
    source.Play();
    Frames(10);
    // Nine of the ten frames move the sound: 9 / 30 * 2 = 0.6.
    EXPECT_NEAR(source.PlaybackTime(), 0.6, 1e-4);
    Frames(7);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PausesSeeksAndLoops) {
    AudioSource& source = Source("loop: true");
    source.Play();
    Frames(16);
    const std::uint64_t id = Voices()[0].id;
    source.Pause();
    Frames(60);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Voices().empty());

    source.UnPause();
    Frames(21);
    // 15 moving frames before the pause and 21 after it make 1.2 seconds, which wraps to 0.2.
    EXPECT_NEAR(source.PlaybackTime(), 0.2, 1e-4);
    source.Seek(0.75f);
    Frames();
    EXPECT_EQ(Voices()[0].position, 0.75);
    // A seek starts a new voice, so the id tells a jump from steady playing.
    EXPECT_NE(Voices()[0].id, id);
}

TEST_F(AudioSourceTest, OneShotsOverlapAndEndWithTheirNode) {
    AudioSource& source = Source();
    source.PlayOneShot(m_second);
    Frames(20);
    source.PlayOneShot(m_second);
    Frames();
    EXPECT_EQ(Voices().size(), 2u);
    Frames(15);
    // The first shot has run its second; the later one is halfway.
    EXPECT_EQ(Voices().size(), 1u);

    source.GetNode().SetActive(false);
    source.Play();
    Frames();
    EXPECT_TRUE(Voices().empty());
}

TEST_F(AudioSourceTest, GroupsAndDistanceScaleTheGain) {
    Write("data/Mixer.yaml", "{All: {decibels: -20}, Few: {output: All, decibels: -20}, Ring: {output: Ring}}");
    Spawn("{position: [0, 400, -900], AudioListener: {}}");
    AudioSource& source = Source("output: Few, volume: 0.5, placement: {spatialBlend: 1, maxDistance: 600}");
    source.GetNode().SetPosition({-300, 400});
    source.Play();
    Frames();
    // Two groups of -20 decibels in a row give 0.01, the volume halves that, and 300 of 600 units
    // away halves it again. The listener's depth of -900 does not count, or the source would be
    // out of range.
    EXPECT_FLOAT_EQ(Voices()[0].gain, 0.0025f);
    EXPECT_FLOAT_EQ(Voices()[0].pan, -0.5f);

    LoadAsset<AudioMixerGroup>("All")->SetDecibels(AudioMixerGroup::SILENCE);
    Frames();
    EXPECT_TRUE(Voices().empty());
    // A silenced source loses its voice but goes on playing.
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_THROW(LoadAsset<AudioMixerGroup>("Ring"), ContentError);
}

} // namespace
} // namespace vusk::engine
