/*
 * Drives the sound system through the fixture's helpers and judges the outcome by what can be
 * heard, not by which calls were made. Most tests boot the audio, start sounds by key, component
 * or pointer input, and compare the names of the audible clips with a list. Others look at the
 * returned source itself, since its identity and volume show whether it was shared, faded or used
 * again. Settings that a test needs at start are written to the preferences before booting,
 * because loading is what reads them.
 */
#include "game/audio/AudioTest.h"

#include "engine/canvas/ScreenReader.h"
#include "engine/canvas/widgets/Slider.h"
#include "engine/canvas/widgets/Toggle.h"
#include "engine/content/Codec.h"
#include "engine/input/Input.h"
#include "game/audio/AudioProducer.h"
#include "game/audio/views/ButtonSoundTrigger.h"
#include "game/ui/widgets/ZVKButton.h"

#include <set>

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using enum SFXAudioKey;

using SoundTest = AudioTest;

TEST_F(SoundTest, EveryKeyPlaysSomething) {
    Boot();
    for (const SFXAudioKey key : EnumValues<SFXAudioKey>()) {
        // Checks both directions at once: None must give no source, and a key that gives none
        // although it is not None fails under its own name.
        EXPECT_EQ(PlaySound(key) != nullptr, key != None) << ToString(key);
    }
}

TEST_F(SoundTest, ClipsTakeTurnsForLongerThanTheirCountsCouldLast) {
    // The third clip carries a weight of 500 while the others name none, so a weight that
    // influenced how often a clip comes up would show in the counts below.
    const auto list = engine::ReadValue<ClipList>(
        engine::ContentValue::Parse("[ui/click, ui/tab, {clip: ui/open, weight: 500}]", "test"));
    std::map<std::string, int> plays;
    for (int round = 0; round < 1000; ++round) {
        // A set drops repeats, so three entries prove that three draws in a row brought three
        // different clips.
        const std::set<Clip> heard = {list.GetRandomSound(), list.GetRandomSound(), list.GetRandomSound()};
        ASSERT_EQ(heard.size(), 3u);
    }
    // The rounds above used 3000 draws, a multiple of three, so this loop begins on a fresh turn.
    // 210,000 draws over three clips make 70,000 each.
    for (int play = 0; play < 210'000; ++play) {
        ++plays[list.GetRandomSound()->Name()];
    }
    EXPECT_NEAR(plays["ui/click"], 70'000, 200);
}

TEST_F(SoundTest, OnlyForcedSoundsStartBeforeTheSettingsOrWhileMuted) {
    // Creating without loading leaves the settings unread, and in that state an ordinary sound has
    // to be refused.
    Create();
    EXPECT_FALSE(PlaySound(PSA_Chime));
    Load();
    m_audio->SFXVolumeControl().Mute(true);
    EXPECT_FALSE(PlaySound(PSA_Chime));
    // The forced loop gets a source although the effects are muted. It runs on silently, which is
    // why lifting the mute makes it audible without another call.
    EXPECT_TRUE(m_sounds->PlaySoundType(Room_Cubicle, {.loop = true, .alwaysPlay = true}));
    EXPECT_THAT(Heard(), IsEmpty());
    m_audio->SFXVolumeControl().Mute(false);
    EXPECT_THAT(Heard(), ElementsAre("ambience/office"));
}

TEST_F(SoundTest, SourcesAreSharedOnRequestAndUsedAgainAfterAFade) {
    Boot();
    engine::AudioSource* first = PlaySound(PSA_Chime);
    // With overridePrevious the same key gets the source that is already playing, while a
    // different key must not take it over.
    EXPECT_EQ(m_sounds->PlaySoundType(PSA_Chime, {.overridePrevious = true}), first);
    EXPECT_NE(PlaySound(RaidAIVictory), first);

    m_sounds->StopSound(PSA_Chime, 0.5f);
    RunFor(0.25);
    // Halfway through the half-second fade the volume is 1 - 0.25 / 0.5 = 0.5. Another 0.3 seconds
    // passes the end at 0.5, and only the other sound is left.
    EXPECT_NEAR(first->Volume(), 0.5, 0.05);
    RunFor(0.3);
    EXPECT_THAT(Heard(), ElementsAre("fight/victory"));
    EXPECT_EQ(PlaySound(PSA_Chime), first);
    // The fade left this source silent, so its volume has to be restored before it serves another
    // sound.
    EXPECT_EQ(first->Volume(), 1);
}

TEST_F(SoundTest, PokesDoNotPileUpUnlessAllowed) {
    Boot();
    EXPECT_TRUE(m_sounds->PlayPokeSound(Generic_GoblinPoke));
    // The second poke is refused while the first still sounds; the third passes only because its
    // last argument allows overlapping, which makes two audible.
    EXPECT_FALSE(m_sounds->PlayPokeSound(Generic_GoblinPoke));
    EXPECT_TRUE(m_sounds->PlayPokeSound(Generic_GoblinPoke, nullptr, true));
    EXPECT_THAT(Heard(), SizeIs(2));
    m_sounds->StopAllPokeSounds();
    EXPECT_THAT(Heard(), IsEmpty());
}

TEST_F(SoundTest, ARoomsLoopWaitsForItsNodeFadesWithDistanceAndHidesBehindPopups) {
    Boot();
    engine::Node& room = Spawn("{from: audio/Ambience, active: false}");
    // The request reaches an inactive node. It has to be kept and started on activation, not
    // dropped.
    room.GetComponent<AudioProducer>()->PlaySound(Room_MineShaft);
    EXPECT_THAT(Heard(), IsEmpty());
    room.SetActive(true);
    RunFor(20);
    EXPECT_THAT(Heard(), ElementsAre("ambience/mine"));

    m_scenes->OnPopupShown.Raise(PopupType::Settings);
    // The popup silences the room without using the general mute, so other sounds stay possible
    // while it is open.
    EXPECT_FALSE(m_audio->SoundsMuted());
    EXPECT_THAT(Heard(), IsEmpty());
    m_scenes->OnPopupClosed.Raise(PopupType::Settings);
    Frames();
    EXPECT_THAT(Heard(), SizeIs(1));

    m_scenes->OnSectionEntered.Raise(PopupType::None);
    EXPECT_THAT(Heard(), testing::Contains("ambience/mine"));
    // Distance alone makes the loop inaudible here: the node stays active and nothing stops the
    // sound.
    room.SetPosition({0, 840});
    EXPECT_THAT(Heard(), testing::Not(testing::Contains("ambience/mine")));
}

TEST_F(SoundTest, AButtonClicksAsTheFingerLiftsUnlessToldOtherwise) {
    Boot();
    const engine::Node& node = Spawn(R"(
        children:
          Plain: {ZVKButton: {}, ButtonSoundTrigger: {}}
          Loud: {ZVKButton: {}, ButtonSoundTrigger: {pressSound: UI_Button_BottomBar, releaseSound: None}})");
    // Clears earlier sounds first, so the result holds just what this one event caused. The event
    // is picked by a plain function, which works because the two lambdas below capture nothing.
    const auto heardOn = [&](const char* name, Event<>& (*event)(ZVKButton&)) {
        m_sounds->ClearSounds();
        event(*node.Find(name)->GetComponent<ZVKButton>()).Raise();
        return Heard();
    };
    const auto press = [](ZVKButton& button) -> Event<>& { return button.OnButtonPressed; };
    const auto release = [](ZVKButton& button) -> Event<>& { return button.OnButtonReleased; };
    EXPECT_THAT(heardOn("Plain", press), IsEmpty());
    EXPECT_THAT(heardOn("Plain", release), ElementsAre(testing::StartsWith("ui/click")));
    EXPECT_THAT(heardOn("Loud", press), ElementsAre("ui/tab"));
    EXPECT_THAT(heardOn("Loud", release), IsEmpty());
}

TEST_F(SoundTest, TheEffectsSwitchClicksAsItTurnsThemOnButNotWhileTheyStayMuted) {
    m_preferences->SetInt("SFX_mute", 1);
    Boot();
    engine::Node& canvas = Spawn("{Canvas: {}, GraphicRaycaster: {}}");
    const engine::Node& effects = Spawn("{from: ui/settings/SoundRow, AudioSlider: {audioType: SFX}}", &canvas);
    // The offset keeps this row away from the effects row, so that a tap point belongs to one
    // switch.
    const engine::Node& music =
        Spawn("{from: ui/settings/SoundRow, AudioSlider: {audioType: Music}, Rect: {position: [0, 300]}}", &canvas);
    Frames();
    const auto tap = [&](const engine::Node& row) {
        m_sounds->ClearSounds();
        const std::optional<engine::Vec2> point = engine::TapPointOf(*row.Find("Mute/Toggle"));
        // An ASSERT cannot be used in a lambda that returns a value, so a missing point is
        // recorded as a failure and the taps below fall back to the origin.
        EXPECT_TRUE(point);
        engine::Global<engine::Input>().Queue(engine::PointerPressed{point.value_or(engine::Vec2{})});
        // Frames pass between press and release, so the two are not handled together.
        Frames();
        engine::Global<engine::Input>().Queue(engine::PointerReleased{point.value_or(engine::Vec2{})});
        return Heard();
    };
    // This tap lifts the mute, and its own click must already be audible. The next tap mutes again
    // and has to stay silent.
    EXPECT_THAT(tap(effects), ElementsAre(testing::StartsWith("ui/click")));
    EXPECT_FALSE(m_audio->SFXVolumeControl().GetMute());
    EXPECT_THAT(tap(effects), IsEmpty());
    EXPECT_TRUE(m_audio->SFXVolumeControl().GetMute());
    // Forced as it is, the other switch's click stays in the muted effects.
    EXPECT_THAT(tap(music), IsEmpty());
    EXPECT_TRUE(m_audio->MusicVolumeControl().GetMute());
}

TEST_F(SoundTest, ASliderShowsTheStoredSettingsAndChangesThem) {
    m_preferences->SetFloat("SFX_volume", -20);
    m_preferences->SetInt("SFX_mute", 1);
    Boot();
    const engine::Node& row = Spawn(R"(
        AudioSlider: {volumeSlider: Slider, muteToggle: Toggle, audioType: SFX}
        children: {Slider: {Slider: {}}, Toggle: {Toggle: {}}})");
    auto& slider = *row.GetComponentInChildren<engine::Slider>();
    EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
    EXPECT_FALSE(slider.Interactable());
    // A muted group has gain 0 whatever volume is stored, and the slider still shows that volume
    // but cannot be moved.
    EXPECT_EQ(engine::LoadAsset<engine::AudioMixerGroup>("SFX")->Gain(), 0);

    row.GetComponentInChildren<engine::Toggle>()->SetOn(false);
    slider.SetValue(0.5f);
    slider.SetValue(0);
    // The last value set counts. The lowest slider position is -40 decibels, not silence:
    // 10^(-40/20) = 0.01.
    EXPECT_FLOAT_EQ(engine::LoadAsset<engine::AudioMixerGroup>("SFX")->Gain(), 0.01f);
    m_audio->SaveProfile();
    EXPECT_EQ(m_preferences->GetFloat("SFX_volume"), -40);
    // The default of 1 makes a missing entry fail, so this passes only if the unmuted state was
    // really written.
    EXPECT_EQ(m_preferences->GetInt("SFX_mute", 1), 0);
}

} // namespace
} // namespace vusk::game
