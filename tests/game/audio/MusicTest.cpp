/*
 * Checks what music is heard as tracks are requested, fade, end, give way to each other or are
 * paused. Some tests boot with the real songs, others with a table of short effects so that ends
 * and repeats come within seconds. Requests go through the music manager, or through scene events
 * that lead to it. Results are read from the current track type and from the names and gains of
 * the playing voices.
 */
#include "game/audio/AudioTest.h"

#include "game/app/data/DataLoaders.h"
#include "game/app/restrictions/RestrictionsManager.h"
#include "game/audio/music/MusicController.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;
using enum MusicKey;

class MusicTest : public AudioTest {
protected:
    /// The edition that is played, with some switches of the restrictions on.
    void Edition(const std::string& switches) {
        // Tests call this before booting, so that the switches are already loaded when the music
        // starts.
        Write("data/app/RestrictionDatabase.yaml", "- {id: default, " + switches + "}");
        ResourceDataLoader tables;
        AddAsleep<RestrictionsManager>().LoadData(tables);
    }

    /// Effects of two or three seconds stand in for songs.
    void BootWithShortSongs() {
        // Written before Boot so that the managers start with it. The fade times are given where a
        // test depends on them, and PrestigeEndSong is the one track that plays once and holds
        // back another, PVP.
        Write("data/audio/MusicDatabase.yaml", R"(
            Dungeon: {instrumentalClips: [basic/gong, fight/defeat]}
            IVIWheel: {clipsWithLyrics: [reward/omen], instrumentalClips: [basic/gong]}
            Raid: {instrumentalClips: [basic/gong, fight/defeat], fadeInTime: 0.2, fadeOutTime: 0.5}
            PVP: {introClip: fight/alarm, instrumentalClips: [reward/flood], fadeOutTime: 1}
            Prestige: {instrumentalClips: [music/prestige]}
            PrestigeEndSong:
              {instrumentalClips: [reward/omen], loop: false, fadeInFirstSong: false, playInBackground: false,
               fadeOutTime: 0.5, overrides: [PVP]})");
        Boot();
    }

    void Play(MusicKey key, double seconds) {
        Music().PlayMusic(key);
        RunFor(seconds);
    }

    // Stops within a fade. A song that is still at full gain after 200 frames fails the check, and
    // so does one that has already gone silent.
    void RunUntilTheSongFades() {
        for (int frame = 0; frame < 200 && Gain() == 1; ++frame) {
            Frames();
        }
        EXPECT_THAT(Gain(), testing::AllOf(testing::Gt(0), testing::Lt(1)));
    }

    static MusicManager& Music() { return *ManagerCollection::Get<MusicManager>(); }
    static MusicKey Current() { return ManagerCollection::Get<MusicController>()->CurrentTrackType(); }
    static float Gain(size_t voice = 0) {
        const auto voices = engine::Global<engine::Playback>().Voices();
        // A voice that does not exist counts as silent, so asking during a gap between songs is
        // allowed.
        return voice < voices.size() ? voices[voice].gain : 0;
    }
};

TEST_F(MusicTest, EveryTrackIsHeardAndThoseThatLoopAreLong) {
    Boot();
    for (const MusicKey key : EnumValues<MusicKey>()) {
        if (key != NotPlaying) {
            SCOPED_TRACE(ToString(key));
            // Long enough for the previous track to fade away, since exactly one voice is expected
            // next.
            Play(key, 2.1);
            ASSERT_THAT(Heard(), ElementsAre(StartsWith("music/")));
            const float length = engine::Global<engine::Playback>().Voices()[0].clip->Length();
            // Compares two truths: the two named tracks must be shorter than 45 seconds, and every
            // other one at least that long.
            EXPECT_EQ(length >= 45, key != IVIWheelX4Song && key != PrestigeEndSong);
        }
    }
}

TEST_F(MusicTest, TheRaidSummaryFadesBackToTheDungeonWhichPlaysOnForSongAfterSong) {
    Boot();
    Play(Dungeon, 3);
    const float full = Gain();
    Play(Raid, 1);
    // One second in, the old and the new track cross at half gain each.
    EXPECT_NEAR(Gain(0), full / 2, 0.02);
    EXPECT_NEAR(Gain(1), full / 2, 0.02);
    RunFor(2);
    EXPECT_THAT(Heard(), ElementsAre("music/raid"));

    m_scenes->OnPopupShown.Raise(PopupType::RaidSummary);
    // Long enough for several songs in turn. The full gain at the end shows that the track has
    // come back completely.
    RunFor(300);
    EXPECT_THAT(Heard(), ElementsAre(testing::AnyOf("music/tiptoe", "music/waltz")));
    EXPECT_EQ(Gain(), full);
}

TEST_F(MusicTest, APairedPopupBringsItsMusicAndTakesItAway) {
    Boot();
    m_scenes->OnSectionEntered.Raise(PopupType::PvPHub);
    // Settings has no music of its own, so opening and closing it over the hub must not disturb
    // the hub's track.
    m_scenes->OnPopupShown.Raise(PopupType::Settings);
    m_scenes->OnPopupClosed.Raise(PopupType::Settings);
    Frames(2);
    EXPECT_EQ(Current(), PVPPopup);
    m_scenes->OnSectionExited.Raise(PopupType::PvPHub);
    Frames(2);
    EXPECT_EQ(Current(), Dungeon);
}

TEST_F(MusicTest, OnlyTheTopPlayerFadesItsNextSongIn) {
    BootWithShortSongs();
    Play(Raid, 2.1);
    RunUntilTheSongFades();
    // One second covers the fade out of 0.5 and the fade in of 0.2, after which the next song is
    // at full gain.
    RunFor(1);
    EXPECT_EQ(Gain(), 1);

    RunUntilTheSongFades();
    // Takes over just as a raid song is fading towards its successor. That successor must not be
    // heard beside the new track.
    Play(Prestige, 3);
    EXPECT_THAT(Heard(), ElementsAre("music/prestige"));
}

TEST_F(MusicTest, AnIntroLeadsIntoALoneSongThatLoopsWithoutADip) {
    BootWithShortSongs();
    Play(PVP, 1);
    EXPECT_THAT(Heard(), ElementsAre("fight/alarm"));
    RunFor(2);
    // The table gives this track a fade out of one second, but a lone song that follows itself
    // must not use it: in each frame there is one voice at full gain.
    for (int frame = 0; frame < 200; ++frame) {
        ASSERT_THAT(Heard(), ElementsAre("reward/flood"));
        ASSERT_EQ(Gain(), 1);
    }
}

TEST_F(MusicTest, ATrackThatPlaysOnceCutsInAndHandsBackEveryTime) {
    BootWithShortSongs();
    Play(Prestige, 3);
    // The second round shows that the first one left nothing behind that would stop the track from
    // cutting in or handing back.
    for (int time = 0; time < 2; ++time) {
        Music().PlayMusic(PrestigeEndSong);
        // Heard alone in the very next frame, so there is no crossfade with the track it
        // interrupts.
        EXPECT_THAT(Heard(), ElementsAre("reward/omen"));
        RunFor(5);
        EXPECT_THAT(Heard(), ElementsAre("music/prestige"));
    }
}

TEST_F(MusicTest, AnOverriddenRequestOutlastsATrackThatEndsWhileMuted) {
    BootWithShortSongs();
    Play(PrestigeEndSong, 0.1);
    // PrestigeEndSong overrides PVP, so this request is kept waiting and the current track stays.
    Play(PVP, 0.1);
    EXPECT_EQ(Current(), PrestigeEndSong);
    m_audio->MusicVolumeControl().Mute(true);
    // The track ends during these silent seconds, and the waiting request starts only when the
    // sound is back.
    RunFor(3);
    EXPECT_EQ(Current(), NotPlaying);
    m_audio->MusicVolumeControl().Mute(false);
    EXPECT_EQ(Current(), PVP);
}

TEST_F(MusicTest, ADelayedRequestNeedsItsCondition) {
    BootWithShortSongs();
    Play(Prestige, 1);
    Music().PlayMusic(Raid, 1);
    // Due at 2 seconds, on condition that Prestige is playing. Raid, due at 1 second, has not
    // taken over by 1.9, and by 2.2 PVP has.
    Music().PlayMusic(PVP, 2, Prestige);
    RunFor(1.9);
    EXPECT_EQ(Current(), Prestige);
    RunFor(0.3);
    EXPECT_EQ(Current(), PVP);
}

TEST_F(MusicTest, MusicStaysPausedWhileAnyReasonHolds) {
    BootWithShortSongs();
    Play(Prestige, 3);
    Music().Pause(MusicManager::PauseType::Event);
    m_engine->SetFocus(false);
    // Lifts one of two reasons. The lost focus still holds, so the music stays silent until the
    // focus returns.
    Music().UnPause(MusicManager::PauseType::Event);
    EXPECT_THAT(Heard(), IsEmpty());
    m_engine->SetFocus(true);
    EXPECT_THAT(Heard(), SizeIs(1));
}

TEST_F(MusicTest, AnEditionThatAllowsThemHasLyrics) {
    Edition("enableMusicWithLyrics: true");
    BootWithShortSongs();
    // This track has clips of both kinds, so the clip that is heard tells which kind was chosen.
    Play(IVIWheel, 0.5);
    EXPECT_THAT(Heard(), ElementsAre("reward/omen"));
}

TEST_F(MusicTest, AnEditionWithoutThemHasNeitherLyricsNorAnnouncements) {
    Edition("enablePSASystem: false");
    BootWithShortSongs();
    Play(IVIWheel, 0.5);
    EXPECT_THAT(Heard(), ElementsAre("basic/gong"));
    Play(Dungeon, 0.5);
    // Runs across changes of song, the moments at which an announcement would come.
    for (int frame = 0; frame < 200; ++frame) {
        ASSERT_THAT(Heard(), testing::Each(testing::Not(StartsWith("ui/"))));
    }
}

TEST_F(MusicTest, AnAnnouncementComesBetweenTwoSongsOfTheDungeon) {
    Edition("enablePSASystem: true");
    BootWithShortSongs();
    Music().PlayMusic(Dungeon);
    std::vector<std::string> order;
    for (int frame = 0; frame < 600 && order.size() < 4; ++frame) {
        const std::vector<std::string> heard = Heard();
        // Notes a clip only when the first voice changes, so a song that lasts many frames is
        // listed once.
        if (!heard.empty() && (order.empty() || order.back() != heard[0])) {
            order.push_back(heard[0]);
        }
    }
    ASSERT_THAT(order, ElementsAre(testing::_, "ui/chime", "ui/announcement", testing::_));
    // The dungeon has two songs in this table and either may come first, so the test only asks
    // that they differ.
    EXPECT_NE(order.front(), order.back());
}

} // namespace
} // namespace vusk::game
