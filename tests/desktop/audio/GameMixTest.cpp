#include "desktop/audio/OpenALDevice.h"
#include "game/app/data/DataLoaders.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/AudioTest.h"
#include "game/audio/music/MusicController.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

namespace vusk::game {
namespace {

using enum MusicKey;

/// Loudness of a stretch of the mix, in decibels of full scale, over windows of a second: music has rests, and a
/// breath between two songs, that shorter windows would take for gaps.
struct Stretch {
    float quietest = 0;
    float loudest = -200;
    float peak = 0;
};

/// The game's own sound managers and content, heard through the sound card's software as the player hears them.
/// With VUSK_RENDER_MIX set to a file name, what was heard is written there as a WAV file.
class GameMixTest : public AudioTest {
protected:
    static constexpr double WINDOW = 1;

    void SetUp() override {
        ASSERT_TRUE(m_device);
        m_engine->Provide<engine::IAudioDevice>(m_device);
        // The edition that is sold, with its announcements between the dungeon's songs.
        ResourceDataLoader tables;
        AddAsleep<RestrictionsManager>().LoadData(tables);
        Boot();
    }

    void TearDown() override {
        if (const char* file = std::getenv("VUSK_RENDER_MIX")) {
            WriteWave(file);
        }
    }

    static MusicManager& Music() { return *ManagerCollection::Get<MusicManager>(); }

    /// Runs the game for a while, as the program does: no frames while it is paused.
    Stretch Hear(double seconds) {
        Stretch stretch{.quietest = 0};
        bool first = true;
        for (double time = 0; time < seconds - 1e-9; time += WINDOW) {
            double energy = 0;
            size_t count = 0;
            for (int frame = 0; frame < std::lround(WINDOW / STEP); ++frame) {
                Frames(m_engine->IsPaused() ? 0 : 1);
                for (const float sample : m_device->Listen(STEP)) {
                    energy += sample * sample;
                    stretch.peak = std::max(stretch.peak, std::abs(sample));
                    m_mix.push_back(sample);
                    ++count;
                }
            }
            const float level = 10 * std::log10(std::max(energy / count, 1e-20));
            stretch.quietest = first ? level : std::min(stretch.quietest, level);
            stretch.loudest = std::max(stretch.loudest, level);
            first = false;
        }
        return stretch;
    }

    void WriteWave(const std::string& file) const {
        const auto bytes = static_cast<std::uint32_t>(m_mix.size() * sizeof(float));
        std::ofstream out(file, std::ios::binary);
        const auto put = [&](auto value) { out.write(reinterpret_cast<const char*>(&value), sizeof(value)); };
        out.write("RIFF", 4);
        put(std::uint32_t{36 + bytes});
        out.write("WAVEfmt ", 8);
        put(std::uint32_t{16});
        put(std::uint16_t{3}); // floating point
        put(std::uint16_t{2});
        put(std::uint32_t{desktop::OpenALDevice::LOOPBACK_RATE});
        put(std::uint32_t{desktop::OpenALDevice::LOOPBACK_RATE * 2 * sizeof(float)});
        put(std::uint16_t{2 * sizeof(float)});
        put(std::uint16_t{32});
        out.write("data", 4);
        put(bytes);
        out.write(reinterpret_cast<const char*>(m_mix.data()), bytes);
    }

    std::shared_ptr<desktop::OpenALDevice> m_device = desktop::OpenALDevice::OpenLoopback();
    std::vector<float> m_mix;
};

/// Quieter than this, music would seem to have stopped.
constexpr float GAP = -45;
/// Quieter than this is silence.
constexpr float SILENCE = -90;

TEST_F(GameMixTest, MusicCrossFadesIntoARaidAndBackAndPlaysOnPastItsFirstSong) {
    Music().PlayMusic(Dungeon);
    Hear(1);
    EXPECT_GT(Hear(2).quietest, GAP);

    Music().PlayMusic(Raid);
    const Stretch swap = Hear(4);
    EXPECT_GT(swap.quietest, GAP);
    EXPECT_LT(swap.peak, 1);

    m_scenes->OnPopupShown.Raise(PopupType::RaidSummary);
    EXPECT_GT(Hear(4).quietest, GAP);

    // The longest song of the dungeon lasts a little over two minutes; the next one follows it.
    const Stretch songs = Hear(140);
    EXPECT_GT(songs.quietest, GAP);
    EXPECT_LT(songs.peak, 1);
    EXPECT_EQ(ManagerCollection::Get<MusicController>()->CurrentTrackType(), Dungeon);
}

TEST_F(GameMixTest, EffectsOverMusicDoNotClipAndMinimisingSilencesEverything) {
    Music().PlayMusic(Dungeon);
    Hear(2);
    for (const SFXAudioKey key : {SFXAudioKey::RaidTournamentResults, SFXAudioKey::IVIWheel_Times8,
                                  SFXAudioKey::ChestFlow_HyperChest, SFXAudioKey::Raid_Started}) {
        PlaySound(key);
        EXPECT_LT(Hear(0.5).peak, 1) << ToString(key);
    }

    m_engine->SetFocus(false);
    m_engine->SetPaused(true);
    Hear(1);
    EXPECT_LT(Hear(2).loudest, SILENCE);
    m_engine->SetPaused(false);
    m_engine->SetFocus(true);
    Hear(1);
    EXPECT_GT(Hear(2).quietest, GAP);
}

} // namespace
} // namespace vusk::game
