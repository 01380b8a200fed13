#include "base/Format.h"
#include "engine/Global.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/RectTransform.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/content/ContentValue.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRegistry.h"
#include "game/economy/prestige/views/PrestigeMenuScreen.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/raids/Raid.h"
#include "game/raids/RaidManager.h"
#include "game/rewards/missions/Mission.h"
#include "game/rewards/missions/MissionManager.h"
#include "game/social/NotificationsManager.h"
#include "game/tutorial/TutorialFactories.h"
#include "game/tutorial/TutorialManager.h"
#include "game/tutorial/TutorialSpeech.h"
#include "game/tutorial/TutorialViewController.h"
#include "game/tutorial/TutorialViewReferences.h"
#include "game/tutorial/TutorialViews.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/tutorial/WheelSpunCondition.h"
#include "game/ui/PopupType.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/UserInterfaceManager.h"
#include "programs/drive/Targets.h"
#include "support/GameTest.h"
#include "vorlan/storage/KeyValueStorage.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

#include <algorithm>

namespace vusk::game {
namespace {

constexpr std::string_view SPEECH = "App/TutorialManager/TutorialOverlay/Speech/Box";

/// The real game for a new player, whose tutorials a test replaces with small ones of its own.
class TutorialTest : public test::GameTest {
protected:
    TutorialTest() { m_game.SetRunsTutorials(true); }
    explicit TutorialTest(desktop::ScreenSize screen) : GameTest(screen) { m_game.SetRunsTutorials(true); }

    static TutorialManager& Tutorials() { return *ManagerCollection::Get<TutorialManager>(); }
    static GameAreaManager& Areas() { return *ManagerCollection::Get<GameAreaManager>(); }
    static bool IsOpen(GameAreas area) { return Areas().GetArea(area).IsAvailable(); }
    static TutorialStates State(std::string_view id) { return Tutorials().DEBUGGetTutorial(id)->CurrentState(); }
    static std::size_t Overrides() { return HitAreaRegistry::Instance().OverrideHitAreas().size(); }

    /// Waits for the game, then puts these tutorials in place of the game's own.
    void Use(std::string_view yaml) {
        Play("wait-ready");
        m_game.WaitUntil([] { return Tutorials().IsActivated(); }, "the tutorials to begin");
        Tutorials().UseTutorials(TutorialDataSO::Read(engine::ContentValue::Parse(yaml, "test")));
        // They start in the next frame; what they show is laid out in the one after.
        m_game.Frames(2);
    }

    /// Waits for the game, then takes these of the game's own tutorials, with their speakers, in place of them all.
    TutorialDataSO GameLessons(std::initializer_list<std::string_view> ids) {
        Use("tutorials: []");
        TutorialDataSO game = TutorialDataSO::Load();
        TutorialDataSO lessons{.Characters = game.Characters};
        for (const std::string_view id : ids) {
            const auto lesson = std::ranges::find(game.AllTutorials, id, &TutorialData::TutorialID);
            EXPECT_NE(lesson, game.AllTutorials.end()) << id;
            if (lesson != game.AllTutorials.end()) {
                lessons.AllTutorials.push_back(*lesson);
            }
        }
        return lessons;
    }
};

std::string Number(PopupType type) {
    return std::to_string(static_cast<int>(type));
}

TEST_F(TutorialTest, TutorialsRunInTheirOrderAndOnlyTheStoredOnesOutliveARestart) {
    const std::string tutorials = R"(
tutorials:
  - id: LATER
    startWhen: [[TutorialCompleted, WAITS]]
    saveWhenCompleted: false
    steps: [[Comment, "runs again after each start"]]
  - id: FIRST
    steps: [[UnlockGameArea, 7], [Comment, "only instant steps"]]
  - id: WAITS
    startWhen: [[TutorialCompleted, FIRST]]
    steps: [[WaitForPopup, )" + Number(PopupType::Settings) +
                                  R"(], [UnlockGameArea, 15]]
)";
    Use(tutorials);
    // FIRST ends in the frame it starts, and WAITS, later in the list, starts in that frame too.
    EXPECT_EQ(State("FIRST"), TutorialStates::Completed);
    EXPECT_EQ(State("WAITS"), TutorialStates::Running);
    EXPECT_EQ(State("LATER"), TutorialStates::Idle);
    EXPECT_TRUE(IsOpen(GameAreas::PvPRaids));
    EXPECT_FALSE(IsOpen(GameAreas::RaidedMessages));

    Play("open Settings");
    m_game.Frames(2);
    EXPECT_TRUE(IsOpen(GameAreas::RaidedMessages));
    EXPECT_EQ(State("WAITS"), TutorialStates::Completed);
    EXPECT_EQ(State("LATER"), TutorialStates::FinishedForNow);
    EXPECT_TRUE(Tutorials().IsTutorialFinished("LATER"));

    KillAndRestart();
    Use(tutorials);
    EXPECT_EQ(State("FIRST"), TutorialStates::Completed);
    EXPECT_EQ(State("WAITS"), TutorialStates::Completed);
    EXPECT_EQ(State("LATER"), TutorialStates::FinishedForNow) << "it was not stored, so it ran again";
    EXPECT_FALSE(Tutorials().IsTutorialActive());
}

// The funnel's steps are numbered across the content from 1, and a spin of the wheel is heard only in its own run: a
// game started again in the same process counts as a first run does.
TEST_F(TutorialTest, WhatTheTutorialsCountBelongsToTheContentAndTheRun) {
    Use(R"(
tutorials:
  - id: FIRST
    steps: [[Comment, "1"], [TrackProgress], [Comment, "3"], [Comment, "4"], [TrackProgress]]
  - id: SECOND
    steps: [[Comment, "no step of the funnel"]]
  - id: THIRD
    steps: [[TrackProgress]]
)");
    EXPECT_THAT(FunnelSteps("nuf"), testing::ElementsAre(0, 1, 2, 3)) << "the game's own lessons were built before";

    WheelSpunCondition::SetWheelSpun();
    KillAndRestart();
    Use(R"(
tutorials:
  - id: SPUN
    startWhen: [[WheelSpun]]
    steps: [[UnlockGameArea, 7]]
)");
    EXPECT_EQ(State("SPUN"), TutorialStates::Idle) << "the wheel was spun in the run before";
}

TEST_F(TutorialTest, AStepThatCannotWorkIsPassedOverAndTheTutorialsUnlocksStillCome) {
    m_game.AllowError("Missing mapping for Tutorial Action Type");
    m_game.AllowError("Attempted to get a target that hasn't been registered");
    m_game.AllowError("Could not find tutorial visual target");
    m_game.AllowError("needs a whole number");
    Use(R"(
tutorials:
  - id: BROKEN
    steps:
      - [9998]
      - [LimitInteraction, room_0_purchase]
      - [LimitInteraction, no_such_target]
      - [ForceNextRaid, soon, 100, "True"]
      - [UnlockGameArea, 7]
  - id: NEXT
    startWhen: [[TutorialCompleted, BROKEN]]
    steps: [[UnlockGameArea, 15]]
)");
    Play("wait 3.5"); // a target that is not there is waited for a little before the step fails
    EXPECT_EQ(State("BROKEN"), TutorialStates::Completed);
    EXPECT_EQ(Tutorials().DEBUGGetTutorial("BROKEN")->DEBUG_Actions().size(), 3U)
        << "records that make no step are left out";
    EXPECT_TRUE(IsOpen(GameAreas::PvPRaids));
    EXPECT_TRUE(IsOpen(GameAreas::RaidedMessages)) << "the tutorials after it are not blocked";
    EXPECT_EQ(Overrides(), 0U) << "what a failed step would have narrowed is undone, with what came before it";
    EXPECT_FALSE(Tutorials().ViewController()->AreOverridesActive());
}

// At a start the first steps can begin before the dungeon has made the rooms that they point at.
TEST_F(TutorialTest, AStepWaitsForATargetThatIsStillBeingMade) {
    Use(R"(
tutorials:
  - id: EARLY
    steps:
      - [LimitInteraction, late_room]
      - [UnlockGameArea, 7]
)");
    EXPECT_FALSE(IsOpen(GameAreas::PvPRaids)) << "the step waits for its target";
    engine::Node& room = engine::Node::Create("LateRoom");
    room.AddComponent<HitArea>();
    room.AddComponent<TutorialVisualTarget>().SetTargetId("late_room");
    m_game.Frames(3);
    EXPECT_TRUE(IsOpen(GameAreas::PvPRaids));
    EXPECT_EQ(Overrides(), 1U) << "taps reach only the room that came";
    EXPECT_TRUE(Tutorials().ViewController()->AreOverridesActive());
    room.Destroy();
}

// A raider frozen in a room whose tap area is not there cannot be tapped away: the step gives up on him, and must not
// leave the room lit and the rest of the screen dark, which would keep every tap off the game.
TEST_F(TutorialTest, ARaidersRoomThatCannotBeTappedLeavesNoDarkeningBehind) {
    m_game.AllowError("Attempted to get a target that hasn't been registered");
    m_game.AllowError("Could not find");
    m_game.AllowError("No tutorial visual target");
    Use("tutorials: []");
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button\n"
         "hide Room_0/2D/RoomHitArea");
    Tutorials().UseTutorials(TutorialDataSO::Read(engine::ContentValue::Parse(R"(
tutorials:
  - id: AUDIT
    steps:
      - [UnlockGameArea, 6]
      - [ForceNextRaid, 0, 100, "True"]
      - [NUFForceRaidTapToWin, 0, 0, 0.4]
      - [UnlockGameArea, 7]
)",
                                                                              "test")));
    m_game.WaitUntil([] { return State("AUDIT") == TutorialStates::Completed; }, "the audit's step to give up", 30);
    m_game.Frames(2);
    const TutorialViewReferences* views = Tutorials().ViewController()->Views();
    EXPECT_FALSE(views->Darkenator()->IsActiveAndEnabled()) << "the dark would keep the taps off";
    EXPECT_FALSE(views->Finger()->IsActiveAndEnabled());
    EXPECT_EQ(Overrides(), 0U);
    EXPECT_TRUE(IsOpen(GameAreas::PvPRaids)) << "the steps after it still run";
}

// The start's re-unlock and the content check read a feature's number in its sixteen bits, and so does the step.
TEST_F(TutorialTest, AFeaturesNumberMeansTheSameFeatureToTheStepAsToTheStart) {
    Use(R"(
tutorials:
  - id: WIDE
    steps: [[UnlockGameArea, 65543]]
)");
    EXPECT_EQ(State("WIDE"), TutorialStates::Completed);
    EXPECT_TRUE(IsOpen(GameAreas::PvPRaids)) << "65543 is 7 in sixteen bits";
}

TEST_F(TutorialTest, TheLayoutStepLaysOutAtOnceWhatWaitsToBeLaidOut) {
    Use("tutorials: []");
    engine::CanvasSystem& canvases = engine::Global<engine::CanvasSystem>();
    engine::Node& waiting = engine::Node::Create("Waiting");
    canvases.QueueLayout(waiting);
    const std::int64_t before = canvases.LayoutCount();
    const auto step = TutorialActionFactory::CreateCondition(
        {.ActionType = static_cast<int>(TutorialActionTypes::ForceRefreshCanvases),
         .TypeText = "ForceRefreshCanvases"});
    ASSERT_NE(step, nullptr);
    step->Perform();
    EXPECT_EQ(canvases.LayoutCount(), before + 1) << "laid out within the step, not at the end of the frame";
    waiting.Destroy();
}

TEST_F(TutorialTest, ALineIsReadForAFewTenthsBeforeATapMovesTheTalkOnInTheOpenBox) {
    Use(R"(
speakers: [{id: grizzle, faces: [grin]}]
tutorials:
  - id: TALK
    steps:
      - [TutorialMessage, TUT_START_WELCOME, grizzle, grin]
      - [TutorialMessage, TUT_START_FIRST_ROOM, grizzle, grin]
      - [TutorialMessage, TUT_START_AUDIT_TAP, stranger, grin]
      - [TutorialMessage, TUT_START_AUDIT_DONE, grizzle, grin, Tiger]
      - [UnlockGameArea, 7]
)");
    const auto* popup = Tutorials().ViewController()->Views()->Popup();
    const auto line = [&] { return Play("screen"); };
    EXPECT_NE(line().find("the new boss"), std::string::npos);
    Play(Format("tap {0}", SPEECH));
    EXPECT_NE(line().find("the new boss"), std::string::npos) << "a tap before 0.6 seconds is ignored";
    Play(Format("wait 0.6\ntap {0}", SPEECH));
    EXPECT_NE(line().find("boarded-up"), std::string::npos);
    EXPECT_TRUE(popup->Open()) << "the box stays open between two lines";
    EXPECT_TRUE(popup->GetNode().Find("Box/WithCharacter/Portraits/Grizzle")->IsActiveSelf());

    Play(Format("wait 0.7\ntap {0}", SPEECH));
    EXPECT_NE(line().find("mightier"), std::string::npos) << "a speaker that is not listed speaks without a portrait";
    EXPECT_FALSE(popup->GetNode().Find("Box/WithCharacter")->IsActiveSelf());

    // The last line is for another school than the player's (none), so it is passed over.
    Play(Format("wait 0.7\ntap {0}\nwait 1", SPEECH));
    EXPECT_TRUE(IsOpen(GameAreas::PvPRaids));
    EXPECT_FALSE(popup->IsActiveAndEnabled()) << "the box goes once the talk is over";
    EXPECT_FALSE(TutorialPopup::IsOpen());
}

// An attack's pause waits while a line is being read, but not for a lesson that waits with nothing said: a boss who
// attacks in the middle of a lesson can still pause and give up.
TEST_F(TutorialTest, AnAttacksPauseWaitsOnlyForTheLineBeingRead) {
    Use(R"(
tutorials:
  - id: WAITS
    steps:
      - [TutorialMessage, TUT_START_WELCOME, grizzle, grin]
      - [WaitForPopup, )" +
        Number(PopupType::Settings) +
        R"(]
)");
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    PVPRaidUI* hud = UserInterfaceManager::Instance()->GetPvPRaidUI();
    ASSERT_NE(hud, nullptr);
    hud->Pause();
    m_game.Frames(2);
    EXPECT_NE(scenes->CurrentPopupType(), PopupType::PvPBattlePause) << "the line is read first";

    Play(Format("wait 0.7\ntap {0}\nwait 1", SPEECH));
    ASSERT_FALSE(TutorialPopup::IsOpen());
    ASSERT_TRUE(Tutorials().IsTutorialActive());
    hud->Pause();
    m_game.Frames(2);
    EXPECT_EQ(scenes->CurrentPopupType(), PopupType::PvPBattlePause);
}

TEST_F(TutorialTest, SkipLeavesTheWholeGameAndTakesBackWhatTheDroppedStepHeld) {
    Use(R"(
tutorials:
  - id: HOLDS
    steps:
      - [ToggleRaidPause, "True"]
      - [Darkenate, room_0_purchase]
      - [LimitInteraction, room_0_purchase]
      - [NUFPrestigeStart]
  - id: EVENT_LATER
    steps: [[Comment]]
)");
    m_game.Frames(10);
    ASSERT_EQ(State("HOLDS"), TutorialStates::Running);
    EXPECT_TRUE(ManagerCollection::Get<RaidManager>()->IsPaused());
    EXPECT_EQ(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType(), PopupType::Prestige);

    Tutorials().Skip(true);
    m_game.Frames(10);
    EXPECT_FALSE(Tutorials().IsTutorialActive());
    EXPECT_EQ(State("HOLDS"), TutorialStates::Completed);
    EXPECT_EQ(State("EVENT_LATER"), TutorialStates::Completed);
    EXPECT_FALSE(ManagerCollection::Get<RaidManager>()->IsPaused());
    EXPECT_FALSE(PrestigeMenuScreen::NextPrestigeIsFirstNuf());
    EXPECT_EQ(Overrides(), 0U);
    EXPECT_EQ(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType(), PopupType::None);
    for (const auto& area : Areas().GameAreaStates()) {
        if (area->GameArea() != GameAreas::Invalid) {
            EXPECT_TRUE(area->IsAvailable()) << ToString(area->GameArea());
        }
    }
    // The bars are back, and a tap on them works.
    Play("tap BottomBar/Content/Buttons/Missions\nwait-for Mission\nback");

    KillAndRestart();
    Play("wait-ready");
    EXPECT_TRUE(Vorlan::KeyValueStorage::GetValue<bool>("NUF.HOLDS", false)) << "skipping stores at once";
}

// The finger is on the spin before the line that asks for it, and taps go past the speech box, so the boss may spin
// while the line is read: the game's own lesson takes that spin rather than wait for another, which never comes.
TEST_F(TutorialTest, TheWheelsLessonEndsWhenTheWheelIsSpunWhileItsLineIsRead) {
    TutorialDataSO lessons = GameLessons({"WHEEL_GIFT", "WHEEL"});
    lessons.AllTutorials.front().Conditions.clear(); // the gift comes at once; the lesson follows it as in the game
    Tutorials().UseTutorials(std::move(lessons));
    m_game.Frames(2);
    ASSERT_EQ(State("WHEEL"), TutorialStates::Running);

    Play(Format("wait-for {0}\nwait 0.7\ntap {0}\nwait-for TutorialOverlay/Finger/Place/Turn/Hand\n"
                "tap TopBar/Wheel/Content\nwait-for SuperCharger/Panel/Body/States/SpinAvailable\n"
                "wait-for {0}\ntap SuperCharger/Panel/Body/States/SpinAvailable\nwait 1",
                SPEECH));
    EXPECT_TRUE(TutorialPopup::IsOpen()) << "the spin came while the line was still read";
    Play(Format("wait 20\ntap {0}\nwait 1", SPEECH));
    EXPECT_EQ(State("WHEEL"), TutorialStates::Completed);
    EXPECT_EQ(Overrides(), 0U);
    EXPECT_FALSE(Tutorials().IsTutorialActive());
}

// The same holds for the first claim: the finger and the narrowed taps are on its Confirm before the line that asks
// for the signature.
TEST_F(TutorialTest, TheClaimsLessonEndsWhenTheClaimIsSignedWhileItsLineIsRead) {
    TutorialDataSO lessons = GameLessons({"BOSSROOM_ENTER"});
    lessons.AllTutorials.front().Conditions.clear();
    Tutorials().UseTutorials(std::move(lessons));
    m_game.Frames(2);
    ASSERT_EQ(State("BOSSROOM_ENTER"), TutorialStates::Running);

    // The lines before are read as they come, until the finger is on the claim's Confirm.
    for (int line = 0; line < 20 && Tutorials().ViewController()->FingerTarget() != "prestige_confirm"; ++line) {
        Play(TutorialPopup::IsOpen() ? Format("wait 0.7\ntap {0}", SPEECH) : "wait 0.5");
    }
    Play(Format("wait-for {0}\ntap Buttons/Confirm\nwait 1", SPEECH));
    EXPECT_TRUE(TutorialPopup::IsOpen()) << "the claim was signed while the line was still read";
    Play(Format("tap {0}\nwait 20", SPEECH));
    EXPECT_EQ(State("BOSSROOM_ENTER"), TutorialStates::Completed);
    EXPECT_EQ(Overrides(), 0U);
    EXPECT_FALSE(Tutorials().IsTutorialActive());
}

// The dungeon shows no screen over it also while the boss sets up the defence against other bosses, where the bars
// are hidden and the rooms are the defence's: a lesson that begins in the dungeon and pointed at a bar there would
// find nothing, and hold the boss.
TEST_F(TutorialTest, TheGamesLessonsThatBeginInTheDungeonWaitUntilTheDefenceIsLeft) {
    Use("tutorials: []");
    Play("win common_goblin_guard\nunlock PvPRaids\nshow Interface DefenseSetupUI\nwait 1");

    // The game's own lessons, each reduced to where it may begin, and to one step that ends it at once.
    using C = TutorialConditionTypes;
    TutorialDataSO lessons = TutorialDataSO::Load();
    std::vector<std::string> inTheDungeon;
    for (TutorialData& lesson : lessons.AllTutorials) {
        std::erase_if(lesson.Conditions, [](const TutorialConditionData& condition) {
            return condition.ConditionType != static_cast<int>(C::CurrentPopup) &&
                   condition.ConditionType != static_cast<int>(C::InOwnDungeon);
        });
        lesson.SkipConditions.clear();
        lesson.Actions = {{.ActionType = static_cast<int>(TutorialActionTypes::Comment), .TypeText = "Comment"}};
        lesson.SaveWhenCompleted = false;
        if (std::ranges::any_of(lesson.Conditions, [](const TutorialConditionData& condition) {
                return condition.ConditionType == static_cast<int>(C::CurrentPopup) &&
                       condition.Parameters == std::vector<std::string>{"0"};
            })) {
            inTheDungeon.push_back(lesson.TutorialID);
        }
    }
    ASSERT_FALSE(inTheDungeon.empty());
    Tutorials().UseTutorials(std::move(lessons));
    m_game.Frames(3);
    for (const std::string& id : inTheDungeon) {
        EXPECT_EQ(State(id), TutorialStates::Idle) << id << " began in the defence";
    }

    Play("tap DefenseSetupUI/Panel/Buttons/Fill\nwait 3\ntap DefenseSetupUI/Panel/Buttons/Done\nwait-for PvPHub/Page\n"
         "back\nwait 1");
    for (const std::string& id : inTheDungeon) {
        EXPECT_EQ(State(id), TutorialStates::FinishedForNow) << id << " did not begin back in the dungeon";
    }
}

/// The first results of each kind, the tournament's in the raids' hub and an event's in the event's hub, with the
/// lesson that meets them and a word of its line.
struct FirstResults {
    const char* lesson;
    const char* popup;
    const char* words;
};

void PrintTo(const FirstResults& kind, std::ostream* out) {
    *out << kind.lesson;
}

class TutorialResultsTest : public TutorialTest, public testing::WithParamInterface<FirstResults> {};

// The results tell the missions that a lesson has been met when a lesson names their code while they are shown. Each
// kind of results has a first lesson of its own, which does so before its line, so a boss who puts the results away
// meanwhile still counts; it does not begin in the dungeon, and it is met once.
TEST_P(TutorialResultsTest, TheFirstResultsLessonCountsForTheMissionsWhileTheResultsShow) {
    const FirstResults& kind = GetParam();
    TutorialDataSO lessons = GameLessons({kind.lesson});
    std::erase_if(lessons.AllTutorials.front().Conditions, [](const TutorialConditionData& condition) {
        return condition.ConditionType == static_cast<int>(TutorialConditionTypes::TutorialCompleted);
    });
    MissionDatabase table;
    table.ReadRows("MissionDatabase",
                   engine::ContentValue::Parse("- {missionId: tutorial, isUsed: true, type: VuskCustomConditions, "
                                               "typeParameter: TutorialCompleted, values: [1], rewardIds: [g]}\n",
                                               "MissionDatabase"));
    auto& missions = *ManagerCollection::Get<MissionManager>();
    missions.UseTable(table);
    Tutorials().UseTutorials(std::move(lessons));
    m_game.Frames(3);
    EXPECT_EQ(State(kind.lesson), TutorialStates::Idle);

    Play(Format("open {0}\nwait 1", kind.popup));
    ASSERT_EQ(State(kind.lesson), TutorialStates::Running);
    EXPECT_EQ(missions.FindMission("tutorial")->CurrentTotalProgress(), 1);
    Play(Format("wait-for {0}\nexpect {0} \"{1}\"\nwait 0.7\ntap {0}\nwait 1", SPEECH, kind.words));
    EXPECT_EQ(State(kind.lesson), TutorialStates::Completed);
    Play(Format("back\nwait 1\nopen {0}\nwait 1", kind.popup));
    EXPECT_FALSE(Tutorials().IsTutorialActive());
    EXPECT_EQ(missions.FindMission("tutorial")->CurrentTotalProgress(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TutorialResultsTest,
    testing::Values(FirstResults{"TOURNAMENT_RESULTS", "PvPTournamentResults", "tournament is over"},
                    FirstResults{"FIRST_EVENT_RESULTS", "EventTournamentResults", "event is over"}),
    [](const testing::TestParamInfo<FirstResults>& info) { return std::string(info.param.popup); });

/// An answer to the question whether the game may send reminders, and whether it agrees.
struct ReminderAnswer {
    const char* name;
    const char* script;
    bool agrees;
};

void PrintTo(const ReminderAnswer& answer, std::ostream* out) {
    *out << answer.name;
}

class TutorialRemindersTest : public TutorialTest, public testing::WithParamInterface<ReminderAnswer> {};

// The first session asks once whether the game may send reminders. Whatever the answer, the back key's included, the
// lesson ends with it and the question is not asked again after a restart, where the device registers only after a yes.
TEST_P(TutorialRemindersTest, TheFirstSessionAsksOnceAndTheAnswerEndsTheLesson) {
    const ReminderAnswer& answer = GetParam();
    const auto lesson = [this] {
        TutorialDataSO lessons = GameLessons({"NOTIFICATIONS"});
        std::erase_if(lessons.AllTutorials.front().Conditions, [](const TutorialConditionData& condition) {
            return condition.ConditionType == static_cast<int>(TutorialConditionTypes::TutorialCompleted);
        });
        return lessons;
    };
    TutorialDataSO lessons = lesson();
    Tutorials().UseTutorials(std::move(lessons));
    Play("wait-for EnableNotifications/Panel/Buttons/Yes\nwait 0.5");
    ASSERT_EQ(State("NOTIFICATIONS"), TutorialStates::Running);
    Play(Format("{0}\nwait-gone EnableNotifications/Panel\nwait 0.5", answer.script));
    EXPECT_EQ(State("NOTIFICATIONS"), TutorialStates::Completed);
    EXPECT_EQ(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType(), PopupType::None);

    KillAndRestart();
    lessons = lesson();
    Tutorials().UseTutorials(std::move(lessons));
    Play("wait-gone AppStart/Loading/Back\nwait 2");
    EXPECT_EQ(State("NOTIFICATIONS"), TutorialStates::Completed);
    EXPECT_NE(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType(),
              PopupType::EnableNotifications)
        << "asked again after the restart";
    EXPECT_EQ(ManagerCollection::Get<NotificationsManager>()->HasRegistered(), answer.agrees)
        << "the device keeps the answer";
}

INSTANTIATE_TEST_SUITE_P(Answers, TutorialRemindersTest,
                         testing::Values(ReminderAnswer{"BackKey", "back", false},
                                         ReminderAnswer{"No", "tap EnableNotifications/Panel/Buttons/No", false},
                                         ReminderAnswer{"Yes", "tap EnableNotifications/Panel/Buttons/Yes", true}),
                         [](const testing::TestParamInfo<ReminderAnswer>& info) {
                             return std::string(info.param.name);
                         });

// A line under the darkening asks for a tap in its hole, so the box keeps out of the way: it moves to the head of the
// screen while the hole would lie under it, and back to the foot once nothing it shows is there.
TEST_F(TutorialTest, TheSpeechBoxMakesWayForTheHoleItTalksAbout) {
    Use(R"(
tutorials:
  - id: LOW
    steps:
      - [Darkenate, dungeon_entrance]
      - [TutorialMessage, TUT_START_WELCOME, grizzle, grin]
      - [HideDarkenator]
      - [TutorialMessage, TUT_START_FIRST_ROOM, grizzle, sly]
)");
    Play(Format("wait-for {0}\nwait 1", SPEECH));
    const TutorialViewReferences& views = *Tutorials().ViewController()->Views();
    const auto& box = *drive::FindOne(std::string(SPEECH)).GetComponent<engine::RectTransform>();
    const std::optional<engine::Rect> placed = views.Darkenator()->Measure(box);
    ASSERT_TRUE(placed.has_value());
    ASSERT_EQ(views.Darkenator()->Holes().size(), 1U);
    EXPECT_TRUE(views.Popup()->AtTop());
    EXPECT_FALSE(views.Darkenator()->Holes().front().Overlaps(*placed)) << "the box hides the hole";
    EXPECT_GT(placed->min.y, views.Darkenator()->BoundsSize().y / 2);

    Play(Format("wait 0.7\ntap {0}\nwait 1\nexpect {0} \"boarded-up\"", SPEECH));
    EXPECT_FALSE(views.Popup()->AtTop());
    EXPECT_LT(views.Darkenator()->Measure(box)->max.y, views.Darkenator()->BoundsSize().y / 2);
}

/// The overlay at each shape of screen the game is laid out for.
class TutorialScreenTest : public TutorialTest, public testing::WithParamInterface<const char*> {
protected:
    TutorialScreenTest() : TutorialTest(*desktop::ScreenSize::Parse(GetParam())) {}
};

TEST_P(TutorialScreenTest, TheHoleAndTheFingerSitOnTheTargetAndNothingElseTakesATap) {
    Use(R"(
tutorials:
  - id: ROOM
    steps:
      - [Darkenate, room_0_purchase]
      - [FingerElement, 1, room_0_purchase]
      - [LimitInteraction, room_0_purchase]
      - [WaitForCondition, RoomsOwned, "1"]
      - [RestoreInteraction]
      - [HideFinger]
      - [HideDarkenator]
)");
    // The driver's tap fails on a covered target: the dark covers the rest of the screen, the hole does not.
    EXPECT_THROW(Play("tap TopBar/Settings"), drive::Failure);
    EXPECT_THROW(Play("tap BottomBar/Content/Buttons/Missions"), drive::Failure);
    EXPECT_EQ(ManagerCollection::Get<SceneTransitionManager>()->CurrentPopupOrSectionType(), PopupType::None);
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    m_game.Frames(2);
    EXPECT_EQ(State("ROOM"), TutorialStates::Completed);
    EXPECT_EQ(Overrides(), 0U);
    Play("tap TopBar/Settings\nwait-for Settings");
}

// The first relic is conjured under guidance: while its line is read the hole and the finger are on the claim
// screen's conjuring, clear of the speech box, and then on the conjure panel's own button once it has opened; nothing
// else on either takes a tap until the relic is bought.
TEST_P(TutorialScreenTest, TheFirstRelicsHoleAndFingerFollowTheConjuringFromTheClaimToItsPanel) {
    TutorialDataSO lessons = GameLessons({"RELIC_FUNDS", "BOSSROOM_MADETECH"});
    lessons.AllTutorials.front().Conditions.clear(); // the funds come at once, without a claim before them
    Tutorials().UseTutorials(std::move(lessons));
    m_game.Frames(2);
    ASSERT_EQ(State("BOSSROOM_MADETECH"), TutorialStates::Running);
    const TutorialViewController& view = *Tutorials().ViewController();
    const TutorialDarkenator& dark = *view.Views()->Darkenator();
    const auto measured = [&](std::string_view path) {
        return dark.Measure(*drive::FindOne(path).GetComponent<engine::RectTransform>()).value_or(engine::Rect{});
    };
    const auto expectOn = [&](std::string_view path) {
        const engine::Rect target = measured(path);
        ASSERT_FALSE(target.IsEmpty()) << path;
        ASSERT_EQ(dark.Holes().size(), 1U) << path;
        const engine::Rect hole = dark.Holes().front();
        EXPECT_TRUE(hole.Contains(target.min) && hole.Contains(target.max)) << path << " is not in the hole";
        const engine::Rect hand = measured("TutorialOverlay/Finger/Place/Turn/Hand");
        EXPECT_GT(hand.Centre().x, target.min.x) << path;
        EXPECT_LT(hand.Centre().x, target.max.x) << path;
        EXPECT_TRUE(hand.Overlaps(hole)) << "the finger points beside " << path;
    };

    for (int line = 0; line < 10 && view.FingerTarget() != "prestige_conjure"; ++line) {
        Play(TutorialPopup::IsOpen() ? Format("wait 0.7\ntap {0}", SPEECH) : "wait 0.5");
    }
    ASSERT_EQ(view.FingerTarget(), "prestige_conjure");
    Play(Format("wait-for {0}\nwait 1\nexpect {0} \"Conjure it\"", SPEECH));
    expectOn("Prestige/Panel/Buttons/Conjure");
    // The box with its speaker, whose head and candle stand out above it.
    engine::Rect speech = measured(SPEECH);
    for (const engine::Image* part :
         drive::FindOne(Format("{0}/WithCharacter/Portraits", SPEECH)).GetComponentsInChildren<engine::Image>()) {
        speech = speech.Union(dark.Measure(*part->GetNode().GetComponent<engine::RectTransform>()).value());
    }
    EXPECT_FALSE(speech.Overlaps(dark.Holes().front())) << "the speech box or its speaker hides the conjuring";
    Play(Format("wait 0.7\ntap {0}\nwait-gone {0}", SPEECH));
    EXPECT_THROW(Play("tap Prestige/Panel/Close"), drive::Failure);

    Play("tap Prestige/Panel/Buttons/Conjure\nwait-for Prestige/Stage/Conjure/Buttons/Conjure\nwait 1");
    EXPECT_EQ(view.FingerTarget(), "prestige_conjure_buy");
    expectOn("Prestige/Stage/Conjure/Buttons/Conjure");
    EXPECT_THROW(Play("tap Prestige/Stage/Conjure/Buttons/Back"), drive::Failure);
    Play(Format("tap Prestige/Stage/Conjure/Buttons/Conjure\nwait-for {0} 10\nexpect {0} \"A boss with a relic\"",
                SPEECH));
    EXPECT_EQ(Overrides(), 0U);
    Play(Format("wait 0.7\ntap {0}\nwait 1", SPEECH));
    EXPECT_EQ(State("BOSSROOM_MADETECH"), TutorialStates::Completed);
}

// The buy-amount button is shown under the darkening while its line is read, and as in the other lessons nothing but
// the button and the speech box takes a tap meanwhile, not even what lies in the hole's margin beside the button.
TEST_P(TutorialScreenTest, WhileTheBuyAmountLineIsReadOnlyItsButtonAndTheBoxTakeATap) {
    TutorialDataSO lessons = GameLessons({"MULTIBUY"});
    lessons.AllTutorials.front().Conditions.clear();
    Play("tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button\nwait-for Room_0/2D/RoomPurchased/Upgrade/Button");
    Tutorials().UseTutorials(std::move(lessons));
    Play(Format("wait-for {0}\nwait 1", SPEECH));
    ASSERT_EQ(State("MULTIBUY"), TutorialStates::Running);
    std::vector<std::string> tappable;
    for (const engine::ScreenItem& item : engine::Tappables()) {
        tappable.push_back(item.node->Path());
    }
    std::ranges::sort(tappable);
    EXPECT_EQ(tappable,
              (std::vector<std::string>{"App/TutorialManager/TutorialOverlay/Speech/Box", "Game/Interface/MultiBuy"}));
    Play(Format("tap Interface/MultiBuy\nexpect-exactly Interface/MultiBuy x10\nwait 0.7\ntap {0}\nwait 1", SPEECH));
    EXPECT_EQ(State("MULTIBUY"), TutorialStates::Completed);
    EXPECT_EQ(Overrides(), 0U);
    Play("tap TopBar/Settings\nwait-for Settings");
}

// Every line that the game's tutorials speak fits the speech box, in each language and at each shape of screen: the
// box shrinks its words to fit, and no line may need them smaller than the box's least size.
TEST_P(TutorialScreenTest, EveryLineOfTheGameFitsTheSpeechBoxInEachLanguage) {
    Use("tutorials: []");
    const TutorialDataSO game = TutorialDataSO::Load();
    TutorialData lines;
    for (const TutorialData& tutorial : game.AllTutorials) {
        std::ranges::copy_if(tutorial.Actions, std::back_inserter(lines.Actions), [](const TutorialActionData& step) {
            return step.ActionType == static_cast<int>(TutorialActionTypes::TutorialMessage);
        });
    }
    ASSERT_GT(lines.Actions.size(), 20U);
    for (const char* language : {"English", "German"}) {
        Play(Format("language {0}", language));
        lines.TutorialID = Format("LINES_{0}", language);
        Tutorials().UseTutorials(TutorialDataSO{.AllTutorials = {lines}, .Characters = game.Characters});
        for (const TutorialActionData& line : lines.Actions) {
            Play(Format("wait-for {0}\nwait 0.7", SPEECH));
            auto& words = *drive::FindOne(Format("{0}/WithCharacter/Words", SPEECH)).GetComponent<Vorlan::SmartText>();
            const Vorlan::FontData font = words.GetFontData();
            Vorlan::FontData smallest = font;
            smallest.fontSize = font.minSize;
            words.SetFontData(smallest);
            const float needed = words.PreferredHeight();
            words.SetFontData(font);
            const float room = words.GetNode().GetComponent<engine::RectTransform>()->LocalRect().Size().y;
            EXPECT_LE(needed, room) << line.Parameters.at(0) << " in " << language << " does not fit the box";
            Play(Format("tap {0}", SPEECH));
        }
        Play(Format("wait-gone {0}", SPEECH));
        EXPECT_EQ(State(lines.TutorialID), TutorialStates::Completed);
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TutorialScreenTest, testing::Values("540x960", "480x1040", "768x1024"));

} // namespace
} // namespace vusk::game
