/*
 * Bakes short scores and effect recipes written into a temporary folder, then checks the lengths
 * in the index, the bytes of the sound files and the text of the errors. Bakes in one test share a
 * cache unless another is named, which is how reuse and a fresh start are told apart. A last test
 * folds a signal directly.
 */
#include "programs/bake/sound/SoundBaker.h"

#include "programs/bake/sound/Signal.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

namespace vusk::bake {
namespace {

using testing::HasSubstr;

class SoundBakerTest : public testing::Test {
protected:
    void Write(const std::string& file, std::string_view text) { WriteFile(m_root / "sound" / file, text); }
    void Bake(const std::string& cache = "cache") {
        BakeSound(m_root / "sound", m_root / "out", Cache(m_root / cache));
    }
    std::string Baked(const std::string& file) { return ReadFile(m_root / "out" / file); }

    test::TemporaryFolder m_folder;
    Path m_root = m_folder.Path();
};

constexpr const char* SCORE_HEAD = "X:1\nM:3/4\nL:1/4\nQ:1/4=90\nK:C\n";

TEST_F(SoundBakerTest, LoopsAreAsLongAsWrittenAndAFreshBakeGivesTheSameBytes) {
    Write("music/tune.abc", SCORE_HEAD + std::string("C E G | c z z |\n"));
    Write("effects/a.sfx", "wind: -20 loop 0.5\n  0,0.4 0 swell 0.3 pinknoise\n  0 -3 notes 12 0.1 c e | reverse\n");
    Bake();
    // At 90 beats a minute a beat lasts 2/3 of a second, so two bars of three beats make 4
    // seconds. The effect's half second is the length its loop asks for.
    EXPECT_EQ(Baked("clips.yaml"), "music/tune: 4.000000\na/wind: 0.500000\n");

    const std::string first = Baked("music/tune.ogg") + Baked("a/wind.ogg");
    // An empty cache forces the sounds to be made anew; the earlier bytes are held in `first`, as
    // the output files are overwritten.
    Bake("another-cache");
    // Compared inside EXPECT_TRUE, so that a failure does not print whole sound files.
    EXPECT_TRUE(Baked("music/tune.ogg") + Baked("a/wind.ogg") == first);
}

TEST_F(SoundBakerTest, AnEffectFollowsAChangeInOneThatItUses) {
    Write("effects/a.sfx", "echo: -20\n  0,0.2 0 use b/beep\n");
    Write("effects/b.sfx", "beep: -20\n  0 0 hit 0.1 sine 440\n");
    Bake();
    const std::string before = Baked("a/echo.ogg");
    // The text of a.sfx stays the same, so its cached sound may be reused only if the effect it
    // uses is taken into account.
    Write("effects/b.sfx", "beep: -20\n  0 0 hit 0.1 sine 880\n");
    Bake();
    EXPECT_FALSE(Baked("a/echo.ogg") == before);
}

TEST_F(SoundBakerTest, MistakesAreRefusedWithTheirPlace) {
    const std::pair<const char*, const char*> cases[] = {
        {"0 0 hit 0.1 sine 440", "a.sfx:1: this layer belongs to no effect"},
        {"x: loud", "a.sfx:1: 'loud' is not a number"},
        {"x: -20\n0 0 hum 0.1 sine", "a.sfx:2: expected"},
        {"x: -20\n0 0 use a/y", "a.sfx:2: there is no effect a/y"},
        {"x: -20\n0 0 use a/x", "a.sfx:2: a/x uses itself"},
        {"x: -20\n\n0 0 hit 0.1 sine 440 | lowpass", "a.sfx:3: sox failed"},
        {"x: -20\n0 0 notes 12 0.1 z", "a.sfx:2: it makes no sound"},
    };
    for (const auto& [text, problem] : cases) {
        Write("effects/a.sfx", text);
        EXPECT_THAT([&] { Bake(); }, testing::ThrowsMessage<std::exception>(HasSubstr(problem)));
    }
    // Emptied so that the last faulty effect cannot be what fails the bake; the short second bar
    // of the tune is the mistake meant here.
    Write("effects/a.sfx", "");
    Write("music/tune.abc", SCORE_HEAD + std::string("C E G | C E | C E G | C E G |\n"));
    EXPECT_THAT([&] { Bake(); }, testing::ThrowsMessage<std::exception>(HasSubstr("tune.abc: abc2midi says")));
}

TEST(SignalTest, FoldingCarriesTheTailRoundToTheStart) {
    Signal signal(1, {1, 2, 3, 4, 5});
    signal.Fold(2.0 / Signal::RATE);
    // Folded to two samples, the five wrap round as 1 + 3 + 5 = 9 and 2 + 4 = 6.
    EXPECT_THAT(signal.Samples(), testing::ElementsAre(9, 6));
}

} // namespace
} // namespace vusk::bake
