/*
 * Plays the whole game by scripted taps, drags and waits and checks how the dungeon answers:
 * purchases, scrolling and swipes, the fit to the screen, the defender choice, tutorial targets,
 * visits to other dungeons and a change of language. Apart from the viewport calculation, each
 * test calls Boot first. Play then moves the game on, while static helpers reach through the
 * singletons for the state behind the screen. Where a test calls a manager directly, a short wait
 * often follows, so that the views can catch up before they are read.
 */
#include "base/Format.h"
#include "engine/Global.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/Playback.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Scenes.h"
#include "game/app/App.h"
#include "game/app/format/NumberFormatter.h"
#include "game/app/managers/ManagerCollection.h"
#include "game/collectables/characters/CharacterManager.h"
#include "game/dungeon/CameraScroll.h"
#include "game/dungeon/Cameras.h"
#include "game/dungeon/EnvironmentManager.h"
#include "game/dungeon/areas/GameAreaManager.h"
#include "game/dungeon/construction/RoofInstantiator.h"
#include "game/dungeon/construction/RoomCollection.h"
#include "game/dungeon/floors/AFloor.h"
#include "game/dungeon/navigation/EnvironmentUI.h"
#include "game/dungeon/sprites/GoblinPoof.h"
#include "game/dungeon/swipe/SwipeController.h"
#include "game/dungeon/views/RoomUI.h"
#include "game/economy/generators/CurrencyGeneratorExtensions.h"
#include "game/economy/generators/CurrencyGeneratorGroup.h"
#include "game/economy/generators/CurrencyGeneratorGroupDefinition.h"
#include "game/economy/generators/CurrencyGeneratorManager.h"
#include "game/events/PVEEventRaidManager.h"
#include "game/gameserver/AppServer.h"
#include "game/profile/Profile.h"
#include "game/profile/Wallet.h"
#include "game/raids/PvPRaidSetup.h"
#include "game/raids/visuals/CharacterBounds.h"
#include "game/tutorial/TutorialTargets.h"
#include "game/tutorial/TutorialVisualTarget.h"
#include "game/ui/InputManager.h"
#include "game/ui/SceneTransitionManager.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "support/GameTest.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/ui/text/SmartText.h"

#include <gmock/gmock.h>

#include <functional>

namespace vusk::game {
namespace {

// These paths begin with the room's own node and are meant for Play, whereas TextAt takes a path
// below that node. BUY belongs to the look of an unbought room and UPGRADE to that of a bought
// one, so waiting for UPGRADE also waits for the purchase to show.
constexpr std::string_view BUY = "Room_0/2D/RoomUnpurchased/Sign/Buy/Button";
constexpr std::string_view UPGRADE = "Room_0/2D/RoomPurchased/Upgrade/Button";

/// The dungeon in the whole game, played by taps.
class DungeonGameTest : public test::GameTest {
protected:
    void Boot() { Play("wait-ready\nwait-gone AppStart/Loading/Back"); }

    static EnvironmentManager& Dungeon() { return *EnvironmentManager::Instance(); }
    // Stays with the first location even while another one is shown. RoomNode differs: it gives
    // the node on that floor, which is used again for whatever location is in view.
    static CurrencyGenerator& Room(int room) { return *CurrencyGeneratorManager::Instance()->GetGenerator(0, room); }
    static Wallet& Gold() { return Profile::Instance()->GetWallet(Currency::SoftCurrency); }
    static engine::Node& RoomNode(int room) { return EnvironmentManager::Rooms()->GetRoom(room)->GetNode(); }

    // Lists what is playing at this moment. The poke test relies on a clip leaving the list once
    // it has ended.
    static std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const engine::Voice& voice : engine::Global<engine::Playback>().Voices()) {
            names.push_back(voice.clip->Name());
        }
        return names;
    }

    static std::string TextAt(int room, std::string_view path) {
        const engine::Node* node = RoomNode(room).Find(path);
        // A missing node gives "(none)", so the comparison fails with a readable value instead of
        // a null access.
        return node ? node->GetComponent<Vorlan::SmartText>()->VisibleText() : "(none)";
    }

    /// Levels bought without a tap, to come to the step under test.
    static void BuyLevels(int room, int levels) {
        // The gold is set, not added to, and what the purchase leaves over stays in the wallet. A
        // test that measures gold has to set its own amount afterwards.
        Gold().Set(1e12);
        Room(room).Purchase(levels);
    }

    /// Taps the multi-buy button until it reads `label`.
    void ChooseStage(const std::string& label) {
        // Four stages make a full round, so a label that never appears ends the loop and fails in
        // the check below instead of tapping for ever. The quotes around the label matter: without
        // them x1 would also be found in x10.
        for (int i = 0; i < 4 && Play("screen").find('"' + label + '"') == std::string::npos; ++i) {
            Play("tap MultiBuy\nwait 0.1");
        }
        Play("expect-exactly MultiBuy/Face/Normal/Label " + label);
    }
};

TEST_F(DungeonGameTest, OneGoldBuysTheFirstRoomAndItsGoldArrives) {
    Boot();
    EXPECT_EQ(Gold().Value(), 1);
    // The price equals the single gold of the start, so the tap must leave exactly 0.
    Play(std::string("expect-exactly ") + std::string(BUY) + "/Face/Normal/Price/Amount 1.00\ntap " + std::string(BUY));
    EXPECT_EQ(Room(0).Count(), 1);
    EXPECT_EQ(Gold().Value(), 0);
    EXPECT_THAT(Heard(), testing::Contains("ui/new-room"));
    Play("wait 0.5");
    EXPECT_THAT(Heard(), testing::Contains("ambience/office")) << "the room's own loop, once it is bought";
    // At a gold a second, the wait brings about three; the bound of 2 leaves room for a cycle that
    // is still under way.
    Play(std::string("wait-for ") + std::string(UPGRADE) + "\nwait 3");
    EXPECT_GE(Gold().Value(), 2) << "a cycle of a second pays a gold a level";
    EXPECT_EQ(TextAt(0, "2D/RoomPurchased/Panel/Level/Count"), "1");
}

TEST_F(DungeonGameTest, EveryStageChargesThePriceOnTheButton) {
    Boot();
    Play("tap " + std::string(BUY) + "\nwait 0.2");
    // The room stands still, so that the gold changes by the purchase alone.
    Room(0).SetActive(false);
    for (const std::string stage : {"x10", "x50", "MAX"}) {
        // The fixed stages get more gold than they need, so the purse cannot hold them back. With
        // MAX the purse decides the number of levels, and the test reads it from the room's count
        // instead of expecting a set number.
        Gold().Set(stage == "MAX" ? 5000 : 1e9);
        ChooseStage(stage);
        Play("wait 0.1");
        const std::string shown = TextAt(0, "2D/RoomPurchased/Upgrade/Button/Face/Normal/Price/Amount");
        const std::string caption = TextAt(0, "2D/RoomPurchased/Upgrade/Button/Face/Normal/Caption");
        const int before = Room(0).Count();
        const double gold = Gold().Value();
        Play("tap " + std::string(UPGRADE) + "\nwait 0.1");
        // Compared as text, because the button holds only the formatted price. The arguments must
        // match those used for the button, or equal sums would read differently.
        EXPECT_EQ(NumberFormatter::CurrencyToString(gold - Gold().Value(), 2, true, false), shown) << stage;
        EXPECT_EQ(caption, "UPGRADE x" + std::to_string(Room(0).Count() - before)) << stage;
        if (stage != "MAX") {
            EXPECT_EQ("x" + std::to_string(Room(0).Count() - before), stage);
        }
    }
}

TEST_F(DungeonGameTest, WhileTheMultiBuyIsLockedTheStageGoesFromOneStraightToMax) {
    Boot();
    using Stage = EnvironmentContext::MultiBuyStages;
    EnvironmentContext& context = Dungeon().Context();
    // The lock takes X10 and X50 out of the round, so two toggles lead to Max and back to X1. That
    // is also where the unlocked round below has to begin.
    ManagerCollection::Get<GameAreaManager>()->LockArea(GameAreas::Multibuy);
    context.ToggleMultiBuyStage();
    EXPECT_EQ(context.MultiBuyStage(), Stage::Max);
    EXPECT_EQ(context.MultiBuyValue(), 1);
    context.ToggleMultiBuyStage();
    EXPECT_EQ(context.MultiBuyStage(), Stage::X1);
    ManagerCollection::Get<GameAreaManager>()->UnlockArea(GameAreas::Multibuy);
    std::vector<Stage> stages;
    // Four steps from X1 visit each stage once and end where they began.
    for (int i = 0; i < 4; ++i) {
        context.ToggleMultiBuyStage();
        stages.push_back(context.MultiBuyStage());
    }
    EXPECT_EQ(stages, (std::vector<Stage>{Stage::X10, Stage::X50, Stage::Max, Stage::X1}));
}

TEST_F(DungeonGameTest, ALevelStepHalvesTheCycleAndTheTimerFollows) {
    Boot();
    BuyLevels(0, 1);
    // Nine levels leave the room one short of the step at level 10, so the single tap below
    // crosses it. The gold left over from here pays for that tap.
    BuyLevels(1, 9);
    Play("wait 0.2");
    const double interval = Room(1).CurrentInterval();
    EXPECT_EQ(interval, 2);
    Play("tap Room_1/2D/RoomPurchased/Upgrade/Button\nwait 0.1");
    EXPECT_EQ(Room(1).Count(), 10);
    EXPECT_EQ(Room(1).CurrentInterval(), interval / 2);
    EXPECT_EQ(TextAt(1, "2D/RoomPurchased/Panel/Cycle/Time"), "1s");
}

TEST_F(DungeonGameTest, ARarityStepBringsTheDecorationsInAPuffAndAnotherLocationBringsNone) {
    Boot();
    // One level short of the silver step: the tap below buys the 25th.
    BuyLevels(0, 24);
    Play("wait 0.2");
    // This reference is read again after two changes of location, which relies on the room keeping
    // its nodes throughout.
    engine::Node& silver = *RoomNode(0).Find("3D/Room0/Bought/Silver");
    EXPECT_FALSE(silver.IsActiveSelf());
    const auto puffs = [] {
        int active = 0;
        for (const auto* poof : RoomNode(0).GetComponentsInChildren<GoblinPoof>()) {
            active += poof->GetNode().IsActive() ? 1 : 0;
        }
        return active;
    };
    EXPECT_EQ(puffs(), 0);

    Play("tap " + std::string(UPGRADE) + "\nwait 0.1");
    EXPECT_EQ(Room(0).CurrentLevel()->Rarity(), CurrencyGeneratorRarity::Silver);
    EXPECT_TRUE(silver.IsActiveSelf());
    EXPECT_EQ(puffs(), silver.ChildCount()) << "a puff for each silver decoration, and none for the boarded room";
    Play("wait 5");
    EXPECT_EQ(puffs(), 0) << "the puff has gone back to its pool";

    // Going away and back makes the room put on its silver look a second time with nothing bought
    // in between.
    Dungeon().ChangeEnvironment(1, false);
    Dungeon().ChangeEnvironment(0, false);
    Play("wait 0.1");
    EXPECT_TRUE(silver.IsActiveSelf());
    EXPECT_EQ(puffs(), 0) << "showing a location again is no upgrade";
}

TEST_F(DungeonGameTest, AGoblinAtWorkAnswersAPokeOneAtATimeAndOnlyInABoughtRoom) {
    Boot();
    BuyLevels(0, 1);
    Play("wait 0.5");
    const auto* clerk = RoomNode(0).Find("3D/Room0/Bought/Work/Clerk")->GetComponent<CharacterBounds>();
    ASSERT_NE(clerk, nullptr);
    const CharacterBox box = clerk->GetBounds();
    // Projects the middle of the clerk's box, at its smallest z, onto the screen. The tap below
    // turns y over, because the two count from opposite edges: on a screen 960 high, a projected y
    // of 300 is tapped at 660.
    const engine::Vec2 point = Cameras::Instance()->EnvironmentCamera()->WorldToScreen(
        {(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, box.min.z});
    const std::string tap =
        Format("tap {0} {1}\nwait 0.05", std::lround(point.x), std::lround(engine::Screen::Size().y - point.y));
    const auto voices = [] {
        return std::ranges::count_if(Heard(), [](const std::string& clip) { return clip.starts_with("voice/"); });
    };
    ASSERT_EQ(voices(), 0);

    Play(tap);
    EXPECT_EQ(voices(), 1) << "the clerk speaks";
    // Only 0.05 s has passed since the first poke, so its voice is still playing. A second voice
    // would raise the count to 2.
    Play(tap);
    EXPECT_EQ(voices(), 1) << "a poke while it still speaks is not taken";

    // The next location's first room stands in the same place, boarded up, and its goblins are not there to poke.
    Play("wait 4");
    // The first voice must have ended, as one still playing would look like an answer to the poke
    // in the next location.
    ASSERT_EQ(voices(), 0);
    Dungeon().ChangeEnvironment(1, false);
    Play("wait 0.5\n" + tap);
    EXPECT_EQ(voices(), 0);
}

TEST_F(DungeonGameTest, TheTowerDragsFromTheEntranceToTheRoofWithEveryRoomInViewShown) {
    Boot();
    const engine::Camera& camera = *Cameras::Instance()->EnvironmentCamera();
    const auto checkNothingMissing = [&] {
        const float y = camera.GetNode().Position().y;
        // The view is 640 units wide, so its height follows from the aspect: at 540 by 960 the
        // aspect is 0.5625, the height about 1138 and the half about 569. A room whose position
        // lies less than that plus 210 from the camera has to be active; rooms further off are
        // left unchecked.
        const float halfView = 640 / camera.Aspect() / 2;
        for (int i = 0; i < EnvironmentManager::Rooms()->Count(); ++i) {
            const float room = RoomNode(i).Position().y;
            if (std::abs(room - y) < halfView + 210) {
                EXPECT_TRUE(RoomNode(i).IsActive()) << "room " << i << " with the camera at " << y;
            }
        }
    };
    checkNothingMissing();
    const float entrance = camera.GetNode().Position().y;
    // Checked after every stroke and not just at the top, because a room that appears too late
    // would leave a gap only on the way.
    for (int i = 0; i < 24; ++i) {
        Play("drag 270 300 270 700 0.3");
        checkNothingMissing();
    }
    Play("wait 2");
    checkNothingMissing();
    EXPECT_GT(camera.GetNode().Position().y, entrance + 2900);
    EXPECT_NEAR(Dungeon().ScrollRect()->VerticalNormalizedPosition(), 1, 0.01);
    Play("expect Room_7/2D/RoomUnpurchased/Sign/Name \"Golden Handshake\"");
}

TEST_F(DungeonGameTest, ASidewaysSwipeStepsToTheNeighbouringLocationAndASteepOneScrolls) {
    Boot();
    // 360 across with 20 down counts as a swipe. The third drag goes 300 across but 400 down and
    // must leave the location alone.
    Play("drag 450 500 90 520 0.3\nwait 2");
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 1) << "the finger moved left: the next location";
    Play("drag 90 500 450 480 0.3\nwait 2");
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0);
    Play("drag 450 300 150 700 0.3\nwait 2");
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0) << "too steep to be a swipe";

    SwipeController& swipes = *SwipeController::Instance();
    // The longer pause stands: asking for 1 second after 2 must not shorten it. The drag that
    // follows takes 0.3 s and so falls within the pause.
    swipes.DisableSwipeForSeconds(2);
    swipes.DisableSwipeForSeconds(1);
    EXPECT_EQ(swipes.RemainingDisabledTime(), 2);
    Play("drag 450 500 90 520 0.3\nwait 0.5");
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0) << "swipes are off for a while";
}

TEST_F(DungeonGameTest, TheDungeonCameraKeepsOutOfTheNotch) {
    const engine::Rect whole{{0, 0}, {1125, 2436}};
    const engine::Rect simulated = Cameras::ViewportFor(whole, 2436, true);
    // The viewport is given in shares of the screen. Of 2436 pixels, 0.054 is about 132 before its
    // start and 0.904 about 2202 for its height, which leaves some 102 beyond its end.
    EXPECT_NEAR(simulated.min.y, 0.054, 0.001);
    EXPECT_NEAR(simulated.Height(), 0.904, 0.001);
    EXPECT_EQ(Cameras::ViewportFor(whole, 2436, false), (engine::Rect{{0, 0}, {1, 1}}));
}

/// What the dungeon makes of the screen's shape.
struct Fitting {
    float fieldOfView = 0;
    float dragSensitivity = 0;
    // This and the next field are the two ends between which the camera's height moves with the
    // scroll position.
    float roofHeight = 0;
    float entranceHeight = 0;
    float contentHeight = 0;
    // The normalized scroll position that brings room 6 into view.
    float topRoomPosition = 0;
};

Fitting Fitted() {
    const CameraScroll& fit = *CameraScroll::Instance();
    const SproingyScrollRect& scroll = *EnvironmentManager::Instance()->ScrollRect();
    // The values fill Fitting by position, and all its fields are floats. A change of order on one
    // side alone would still compile and mix them up.
    return {fit.MainCamera()->FieldOfView(),
            scroll.DragSensitivity(),
            fit.MaxYOffset(),
            fit.MinYOffset(),
            scroll.Content()->SizeDelta().y,
            EnvironmentManager::Instance()->CalculateTargetNormalizedPosition(6)};
}

// The heights may differ by 0.01, while the room's position gets a far smaller tolerance, because
// normalized positions run only from 0 to 1.
void ExpectSameFitting(const Fitting& resized, const Fitting& started, std::string_view shape) {
    EXPECT_EQ(resized.fieldOfView, started.fieldOfView) << shape;
    EXPECT_FLOAT_EQ(resized.dragSensitivity, started.dragSensitivity) << shape;
    EXPECT_NEAR(resized.roofHeight, started.roofHeight, 0.01) << shape;
    EXPECT_NEAR(resized.entranceHeight, started.entranceHeight, 0.01) << shape;
    EXPECT_NEAR(resized.contentHeight, started.contentHeight, 0.01) << shape;
    EXPECT_NEAR(resized.topRoomPosition, started.topRoomPosition, 0.0001) << shape;
}

TEST_F(DungeonGameTest, AResizedScreenFitsTheDungeonAsOneStartedAtThatShapeAndKeepsWhatWasShown) {
    Boot();
    // The tower is moved off the entrance and a popup opened first. At position 0, a resize that
    // reset the scroll would go unnoticed.
    Play("drag 270 300 270 700 0.5\nwait 2\nopen Settings");
    const float scrolled = Dungeon().ScrollRect()->VerticalNormalizedPosition();
    ASSERT_GT(scrolled, 0.02);
    const engine::Node& camera = Cameras::Instance()->EnvironmentCamera()->GetNode();

    // The aspects are 0.75, about 0.46 and 0.5625, so the screen grows narrower and then wider
    // again, and no two neighbours share a shape.
    const std::vector<std::string> shapes{"768x1024", "480x1040", "540x960"};
    std::vector<Fitting> resized;
    for (const std::string& shape : shapes) {
        Play("resize " + shape + "\nwait 0.5");
        resized.push_back(Fitted());
        const Fitting& now = resized.back();
        if (resized.size() > 1) {
            EXPECT_NE(now.fieldOfView, resized[resized.size() - 2].fieldOfView) << shape << " is another shape";
        }
        EXPECT_NEAR(Dungeon().ScrollRect()->VerticalNormalizedPosition(), scrolled, 0.001) << shape;
        // Position 0 is the entrance and 1 the roof. With the entrance at 0, the roof at 3000 and
        // a scroll of 0.1, the camera belongs at 3000 - 3000 * 0.9 = 300.
        EXPECT_NEAR(camera.LocalPosition().y, now.roofHeight + (now.entranceHeight - now.roofHeight) * (1 - scrolled),
                    1)
            << shape << ": the camera shows the same scroll position on the new shape";
        Play("expect-popups Settings");
    }
    // Started afresh at each shape, the game fits itself in the same way.
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // The restart replaces the running game, so the camera reference from above must not be
        // used from here on. Fitted asks the singletons anew each time.
        Play("resize " + shapes[i] + "\nrestart\nwait-ready\nwait 0.5");
        ExpectSameFitting(resized[i], Fitted(), shapes[i]);
    }
}

TEST_F(DungeonGameTest, ATapWhileTheTowerGlidesStopsItAndPressesWhatLiesUnderTheFinger) {
    Boot();
    const SproingyScrollRect& scroll = *Dungeon().ScrollRect();
    const engine::Node& camera = Cameras::Instance()->EnvironmentCamera()->GetNode();
    // A quick stroke lets go while the finger still moves, and the tower glides on.
    Play("drag 270 560 270 700 0.1");
    const float released = camera.Position().y;
    Play("wait 0.1");
    // Both assertions make sure that the tower is really moving; on a still one, the checks on
    // stopping would prove nothing.
    ASSERT_GT(camera.Position().y, released + 5) << "the flick should have left the tower gliding";
    ASSERT_GT(std::abs(scroll.Velocity().y), 50);

    // The finger rests a moment, as a finger does, before it lets go.
    Play("hold " + std::string(BUY) + " 0.2");
    EXPECT_EQ(Room(0).Count(), 1) << "the tap should have bought the room under the finger";
    // Measured once the finger has let go and again half a second later, so a glide that merely
    // paused under the finger and then went on would fail.
    const float stopped = camera.Position().y;
    Play("wait 0.5");
    EXPECT_NEAR(camera.Position().y, stopped, 0.5) << "the tap should have stopped the glide";
}

TEST_F(DungeonGameTest, RestoringAPositionEndsAnAutomaticScrollAndGivesTheInputBack) {
    Boot();
    auto& input = *ManagerCollection::Get<InputManager>();
    // Stored before the scroll begins, since this is the position that RestorePosition returns to.
    // No time passes between the calls, so the scroll is cut off while it is still running.
    Dungeon().StorePosition();
    Dungeon().LerpToRoom(5);
    EXPECT_FALSE(input.IsEnabled());
    Dungeon().RestorePosition();
    EXPECT_FALSE(Dungeon().IsLerping());
    EXPECT_TRUE(input.IsEnabled());
    // A real tap shows that the input works again, beyond what its flag says.
    Play("tap " + std::string(BUY));
    EXPECT_EQ(Room(0).Count(), 1);
}

TEST_F(DungeonGameTest, ATapOnAnyFloorPutsTheDefenderChoiceAway) {
    Boot();
    EnvironmentUI& ui = *EnvironmentManager::UI();
    Play("give SoftCurrency 1e6\ntap " + std::string(BUY) + "\nwait-for " + std::string(UPGRADE));
    // Floor -1 lies outside the rooms, which count from 0, and must dismiss the choice just as a
    // room does. The second round also shows that the choice can be opened again after the first.
    for (const int floor : {-1, 0}) {
        Play("tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\nwait-for "
             "DefenderSelect/Panel/Buttons/Done\nwait 1");
        ASSERT_EQ(ui.ActiveDefenderState(), DefenderSelection::DefenderState::Shown) << floor;
        ui.OnScrollChanged({0, 0.5f});
        EXPECT_TRUE(ui.IsShowing()) << "a scroll that is not the player's drag leaves it";
        // A cast to a reference throws when the floor is no AFloor, so a wrong type ends the test
        // here instead of passing a null on.
        dynamic_cast<AFloor&>(*EnvironmentManager::GetFloor(floor)).TapRoom({});
        Play("wait-gone DefenderSelect/Panel");
        EXPECT_EQ(ui.ActiveDefenderState(), DefenderSelection::DefenderState::Hidden) << floor;
    }
}

TEST_F(DungeonGameTest, ShowingAnotherLocationPutsTheDefenderChoiceAway) {
    Boot();
    EnvironmentUI& ui = *EnvironmentManager::UI();
    Play("give SoftCurrency 1e6\ntap " + std::string(BUY) + "\nwait-for " + std::string(UPGRADE));
    Play("tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\nwait-for DefenderSelect/Panel/Buttons/Done\nwait "
         "1");
    ASSERT_EQ(ui.ActiveDefenderState(), DefenderSelection::DefenderState::Shown);
    // The location is changed from code, so no tap or drag can have closed the choice on the way.
    ASSERT_TRUE(Dungeon().ChangeEnvironment(1, false));
    Play("wait-gone DefenderSelect/Panel");
    EXPECT_EQ(ui.ActiveDefenderState(), DefenderSelection::DefenderState::Hidden);
}

/// The room stops being the player's to furnish while a monster's page, opened from the choice, lies over it: heroes
/// come in, or another location is shown. The page and the choice both go, and the dungeon scrolls again; a plain close
/// of the choice under the page is refused and leaves it whole.
TEST_F(DungeonGameTest, TheDefenderChoiceGoesWithItsPageWhenTheRoomIsNoLongerTheirs) {
    Boot();
    EnvironmentUI& ui = *EnvironmentManager::UI();
    const auto scenes = ManagerCollection::Get<SceneTransitionManager>();
    Play("give SoftCurrency 1e6\nadopt rare_troll\ntap " + std::string(BUY) + "\nwait-for " + std::string(UPGRADE));
    // The first ending speaks to the choice itself; the second only changes the location, and the
    // choice has to go as a result. ASSERT_TRUE inside the lambda leaves just the lambda, so the
    // checks after the call still run.
    const std::vector<std::pair<std::string, std::function<void(DefenderSelection&)>>> endings{
        {"heroes in the room", [](DefenderSelection& choice) { choice.CloseScreenForEmergency(); }},
        {"another location", [](DefenderSelection&) { ASSERT_TRUE(Dungeon().ChangeEnvironment(1, false)); }},
    };
    for (const auto& [ending, end] : endings) {
        Play("tap Room_0/2D/RoomPurchased/DefenderStatus/Content/Assign\nwait-for "
             "DefenderSelect/Panel/Buttons/Done\nwait 1\ntap DefenderSelect/Panel/Staff/Viewport/Content/Defender0\n"
             "wait-for CollectableInfo/Panel/Monster/Actions/Assign");
        // Looked up anew in each round. A choice left over from the round before would make two,
        // and the first might then be the wrong one.
        const std::vector<DefenderSelection*> choices = engine::Scenes::FindComponents<DefenderSelection>();
        ASSERT_EQ(choices.size(), 1U) << ending;
        // Sets the starting point for the check after the ending: the scroll is off while the
        // choice is open and must come back on.
        ASSERT_FALSE(Dungeon().ScrollRect()->IsEnabled()) << ending;
        choices[0]->Close();
        EXPECT_TRUE(choices[0]->IsSelecting()) << ending;

        end(*choices[0]);
        Play("wait-gone DefenderSelect/Panel\nwait-gone CollectableInfo/Panel");
        EXPECT_EQ(ui.ActiveDefenderState(), DefenderSelection::DefenderState::Hidden) << ending;
        EXPECT_THAT(scenes->PopupStack(), testing::IsEmpty()) << ending;
        EXPECT_TRUE(Dungeon().ScrollRect()->IsEnabled()) << ending;
        EXPECT_TRUE(ManagerCollection::Get<InputManager>()->IsEnabled()) << ending;
        // Only the second ending leaves another location in view. Going back here keeps the
        // endings independent of their order, as each round starts with a tap in a room of the
        // first location.
        if (EnvironmentManager::CurrentEnvironmentIndex() != 0) {
            ASSERT_TRUE(Dungeon().ChangeEnvironment(0, false));
            Play("wait 1");
        }
    }
}

TEST_F(DungeonGameTest, WhileTheDefenceForOtherPlayersIsArrangedABoughtRoomShowsOnlyItsName) {
    Boot();
    Play("give SoftCurrency 1e6\ntap " + std::string(BUY) + "\nwait-for " + std::string(UPGRADE) + "\nwait 0.5");
    const auto shown = [](std::string_view path) {
        const engine::Node* node = RoomNode(0).Find(path);
        return node && node->IsActiveSelf();
    };
    const std::array<std::string_view, 4> parts = {"2D/RoomPurchased/DefenderStatus", "2D/RoomPurchased/Upgrade",
                                                   "2D/RoomPurchased/Panel/Cycle", "2D/RoomPurchased/Panel/Level"};
    auto& characters = *ManagerCollection::Get<CharacterManager>();
    // The two modes are nested: the characters enter before the dungeon and leave after it. Keep
    // this order when adding steps.
    characters.EnterPvPDefenseSetup();
    Dungeon().EnterPvPDefenseSetup();
    Play("wait 0.2");
    for (const std::string_view part : parts) {
        EXPECT_FALSE(shown(part)) << part;
    }
    Dungeon().ExitPvPDefenseSetup();
    characters.ExitPvPDefenseSetup();
    Play("wait 0.2");
    // The same list is checked on the way back, which also proves that the paths exist: a mistyped
    // one would count as hidden above and fail here.
    for (const std::string_view part : parts) {
        EXPECT_TRUE(shown(part)) << part;
    }
}

TEST_F(DungeonGameTest, TheRoomsCarryTheirTutorialTargetsFromTheStart) {
    Boot();
    // The target must also lie within the room asked for, so an id registered by another room does
    // not pass.
    const auto inRoom = [](const std::string& id, int room) {
        const TutorialVisualTarget* target = TutorialTargets::GetTarget(id);
        return target && target->GetNode().IsWithin(RoomNode(room));
    };
    // Rooms far out of view are put away, and their targets with them, until the tower is dragged to them.
    const auto checkShownRooms = [&] {
        int shown = 0;
        for (int room = 0; room < EnvironmentManager::Rooms()->Count(); ++room) {
            if (!RoomNode(room).IsActive()) {
                continue;
            }
            ++shown;
            for (const std::string& id : {Format("room_{0}", room), Format("room_bigger_{0}", room),
                                          Format("room_hit_area_{0}", room), Format("room_{0}_purchase", room)}) {
                EXPECT_TRUE(inRoom(id, room)) << id;
            }
        }
        // Guards against a hollow pass: with every room put away, the loop would have checked
        // nothing.
        EXPECT_GE(shown, 2);
    };
    checkShownRooms();
    for (int i = 0; i < 12; ++i) {
        Play("drag 270 300 270 700 0.3");
    }
    Play("wait 1");
    ASSERT_TRUE(RoomNode(7).IsActive());
    checkShownRooms();
    // As many strokes back down, so that the first room's button can be tapped again.
    for (int i = 0; i < 12; ++i) {
        Play("drag 270 700 270 300 0.3");
    }
    Play("wait 1");

    Play("tap " + std::string(BUY) + "\nwait-for " + std::string(UPGRADE));
    EXPECT_TRUE(inRoom("room_0_upgrade", 0));
    // The sign of a bought room is put away, and nothing can point at it any more.
    Play("allow-error Attempted to get a target");
    // The lookup reports the missing target as an error, which is why that message is allowed
    // before the call.
    EXPECT_EQ(TutorialTargets::GetTarget("room_0_purchase"), nullptr);
    EXPECT_TRUE(inRoom("room_1_purchase", 1));
}

TEST_F(DungeonGameTest, AnOtherPlayersLocationKeepsTheViewUntilTheWayBack) {
    Boot();
    int changes = 0;
    struct Counter : Tracked {
        int* count;
        void Count() { ++*count; }
    } counter{.count = &changes};
    Dungeon().OnEnvironmentIndexChanged.Add(&counter, &Counter::Count);

    // Indices start at 0, so the number of groups is one past the last valid index. The refusal
    // must leave the view where it was.
    EXPECT_FALSE(Dungeon().ChangeToTempEnvironment(CurrencyGeneratorManager::Instance()->MaxGeneratorGroups(), false));
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0);
    EXPECT_TRUE(Dungeon().ChangeToTempEnvironment(3, false));
    EXPECT_FALSE(EnvironmentManager::IsInOwnDungeon());
    // During the visit an ordinary change of location is refused, and the view stays at 3.
    EXPECT_FALSE(Dungeon().ChangeEnvironment(1, false));
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 3);
    // Cleared so that changes on the way out do not count; the return has to raise the event
    // exactly once.
    changes = 0;
    Dungeon().ReturnFromTempEnvironment();
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(EnvironmentManager::IsInOwnDungeon());
    // The counter is a local, so it leaves the event before its scope ends. The checks above are
    // all EXPECT, which do not return early and so cannot skip this line.
    Dungeon().OnEnvironmentIndexChanged.Remove(&counter, &Counter::Count);
}

TEST_F(DungeonGameTest, AnAttackedDungeonShowsEveryRoomFurnishedUntilTheWayBack) {
    Boot();
    engine::Node& room = RoomNode(1);
    const auto ownLook = [&room] {
        EXPECT_TRUE(room.Find("2D/RoomUnpurchased")->IsActiveSelf());
        EXPECT_FALSE(room.Find("3D/Room1")->IsActiveSelf()) << "the unbought room is boarded up";
    };
    const AppServer::UserState opponent;
    PvPRaidSetup attack;
    attack.EnvironmentIndex = CurrencyGeneratorManager::Instance()->MaxGeneratorGroups();
    EXPECT_FALSE(Dungeon().LoadRemoteDungeon(opponent, attack, false));
    EXPECT_TRUE(EnvironmentManager::IsInOwnDungeon());
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0);
    // A refused load must not have touched the rooms: the same look is checked here as after the
    // real visit.
    ownLook();

    attack.EnvironmentIndex = 3;
    ASSERT_TRUE(Dungeon().LoadRemoteDungeon(opponent, attack, false));
    Play("wait 0.1");
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 3);
    EXPECT_FALSE(room.Find("2D/RoomUnpurchased")->IsActiveSelf());
    EXPECT_FALSE(room.Find("2D/RoomPurchased")->IsActiveSelf()) << "no price or button in someone else's room";
    EXPECT_TRUE(room.Find("3D/Room1")->IsActiveSelf());

    Dungeon().RestoreLocalDungeon(false);
    Play("wait 0.1");
    EXPECT_TRUE(EnvironmentManager::IsInOwnDungeon());
    EXPECT_EQ(EnvironmentManager::CurrentEnvironmentIndex(), 0);
    ownLook();
}

TEST_F(DungeonGameTest, AnEventDungeonWearsTheEventsRoofAndTheWayBackTheLocationsOwn) {
    Boot();
    // The roofs built on the top room, by the name of their scenery, that are shown now.
    const auto shownRoofs = [] {
        std::vector<std::string> names;
        const auto* roofs = RoomNode(7).GetComponentInChildren<RoofInstantiator>(engine::Search::All);
        // Without a RoofInstantiator the list stays empty, and the comparison fails readably.
        // Roofs that are built but hidden are passed over by the active flag.
        for (const engine::Node* roof : roofs ? roofs->GetNode().Children() : std::vector<engine::Node*>{}) {
            if (roof->IsActiveSelf() && roof->Name().find("Roof") != std::string::npos) {
                names.push_back(roof->Name());
            }
        }
        return names;
    };
    // A single matcher also demands that exactly one roof is shown, so an old roof left standing
    // beside the new one fails.
    ASSERT_THAT(shownRoofs(), testing::ElementsAre(testing::HasSubstr("Cellar")));
    PVEEventRaidManager& events = *ManagerCollection::Get<PVEEventRaidManager>();
    // The raid starts before the dungeon is loaded, so the load already finds the event under way.
    ASSERT_TRUE(events.PVEStart(BotType::Easy));
    ASSERT_TRUE(events.IsRaiding());

    PvPRaidSetup assault;
    // The same location as the player's own, so a different roof can come only from the event and
    // not from the change of location.
    assault.EnvironmentIndex = 0;
    ASSERT_TRUE(Dungeon().LoadRemoteDungeon(AppServer::UserState(), assault, true));
    Play("wait 0.1");
    EXPECT_THAT(shownRoofs(), testing::ElementsAre(testing::HasSubstr("Forge")))
        << "the event's own look, as its scenery above";

    Dungeon().RestoreLocalDungeon(true);
    Play("wait 0.1");
    EXPECT_THAT(shownRoofs(), testing::ElementsAre(testing::HasSubstr("Cellar")))
        << "the run still goes on, but this is home";
}

TEST_F(DungeonGameTest, AnotherLanguageWritesThePricesInItsOwnNumbers) {
    Boot();
    Play("wait 0.2");
    EXPECT_EQ(TextAt(3, "2D/RoomUnpurchased/Sign/Buy/Button/Face/Normal/Price/Amount"), "15,625");
    // The signs are already on the screen, so their texts have to be written again. The sum stays
    // 15625; only the thousands separator changes, and the caption is translated.
    Vorlan::Localisation::SetLanguage("German");
    Play("wait 0.1");
    EXPECT_EQ(TextAt(3, "2D/RoomUnpurchased/Sign/Buy/Button/Face/Normal/Price/Amount"), "15.625");
    EXPECT_EQ(TextAt(3, "2D/RoomUnpurchased/Sign/Buy/Button/Face/Normal/Caption"), "EINZIEHEN x1");
}

TEST_F(DungeonGameTest, TheNextLocationsPriceFollowsAChangeOfLanguage) {
    Boot();
    // Each of the first location's eight rooms gets a level before the next location, whose sale
    // panel is awaited below, is opened.
    for (int room = 0; room < 8; ++room) {
        BuyLevels(room, 1);
    }
    ASSERT_TRUE(Dungeon().ChangeEnvironment(1, false));
    Play("wait-for LocationPanel/ForSale/Buy/Button");
    const double price = CurrencyGeneratorManager::Instance()->GetCurrencyGeneratorGroup(1)->Definition()->BasePrice();
    // The formatter follows the current language, so this text has to be made before the switch
    // and the German one after it.
    const std::string english = NumberFormatter::CurrencyToString(price, 2, true, false);
    Play("expect LocationPanel/ForSale/Buy/Button \"" + english + "\"");
    Vorlan::Localisation::SetLanguage("German");
    const std::string german = NumberFormatter::CurrencyToString(price, 2, true, false);
    // If both languages wrote the price alike, the last check would pass even with a text that was
    // never rewritten.
    ASSERT_NE(german, english);
    Play("wait 0.1\nexpect LocationPanel/ForSale/Buy/Button \"" + german + "\"");
}

} // namespace
} // namespace vusk::game
