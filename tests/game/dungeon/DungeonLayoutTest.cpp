#include "desktop/ScreenSize.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/dungeon/Cameras.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "programs/drive/Targets.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vusk::game {
namespace {

/// What the dungeon shows against the bars over it, on each shape of screen that the game is laid out for.
class DungeonLayoutTest : public testing::TestWithParam<const char*> {
protected:
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(m_game, in, "script", out);
    }

    /// A guard that a finger can reach shows whole: none of the bars' pieces lies over part of it. One that they
    /// hide wholly waits until the player scrolls the room down.
    static void ExpectNoGuardHalfHidden(std::string_view view) {
        std::vector<engine::Node*> guards = drive::FindShown("DefenderStatus/Content/Assign");
        std::ranges::copy(drive::FindShown("DefenderStatus/Content/Portrait"), std::back_inserter(guards));
        std::ranges::copy(drive::FindShown("DefenderStatus/Content/Portrait/Spell"), std::back_inserter(guards));
        // And the buttons that buy and upgrade each room, with the prices on them.
        for (const char* widget : {"RoomPurchased/Upgrade/Button", "RoomUnpurchased/Sign/Buy/Button"}) {
            std::ranges::copy(drive::FindShown(widget), std::back_inserter(guards));
        }
        ASSERT_FALSE(guards.empty()) << view;
        for (const engine::Node* guard : guards) {
            if (!engine::TapPointOf(*guard)) {
                continue;
            }
            const std::optional<engine::Rect> area = engine::ScreenRectOf(*guard);
            for (const char* piece : {"TopBar/Back", "Interface/Lintel", "MultiBuy", "Navigation/Plate",
                                      "Navigation/Previous", "Navigation/Next", "TopBar/Wheel/Content"}) {
                for (const engine::Node* node : drive::FindShown(piece)) {
                    const std::optional<engine::Rect> over = engine::ScreenRectOf(*node);
                    EXPECT_FALSE(area && over && area->Overlaps(*over))
                        << guard->Path() << " under " << piece << " in " << view;
                }
            }
        }
    }

    void TearDown() override { m_game.Close(); }

    test::TemporaryFolder m_dataFolder;
    drive::Driver m_game{{.dataFolder = m_dataFolder.Path(), .screen = *desktop::ScreenSize::Parse(GetParam())}};
};

TEST_P(DungeonLayoutTest, TheBarsHideNoGuardInPart) {
    Play(R"(wait-ready
wait-gone AppStart/Loading/Back
give SoftCurrency 1e6
adopt rare_troll
tap Room_0/2D/RoomUnpurchased/Sign/Buy/Button
wait-for Room_0/2D/RoomPurchased/Upgrade/Button
tap Room_1/2D/RoomUnpurchased/Sign/Buy/Button
wait-for Room_1/2D/RoomPurchased/Upgrade/Button
wait 1)");
    ExpectNoGuardHalfHidden("the lowest view");

    // The next room is scrolled down to put a monster on duty there, and the view goes back to its lowest.
    Play(R"(drag 240 300 240 600 0.3
wait 1
tap Room_1/2D/RoomPurchased/DefenderStatus/Content/Assign
wait-for DefenderSelect/Panel/Buttons/Done
wait 1
tap DefenderSelect/Panel/Staff/Viewport/Content/Defender0
wait-for CollectableInfo/Panel/Monster/Actions/Assign
tap CollectableInfo/Panel/Monster/Actions/Assign
wait-gone CollectableInfo/Panel
tap DefenderSelect/Panel/Buttons/Done
wait-gone DefenderSelect/Panel
wait 2)");
    ExpectNoGuardHalfHidden("the view after a monster was put on duty");
    Play("drag 240 600 240 300 0.3\ndrag 240 600 240 300 0.3\nwait 2");
    ExpectNoGuardHalfHidden("the lowest view with a monster on duty in the next room");
}

TEST_P(DungeonLayoutTest, AtTheTopOfTheTowerTheRoofsSignStandsClearOfTheBottomBarAndNoSignHalfUnderIt) {
    std::string script = "wait-ready\nwait-gone AppStart/Loading/Back\n";
    for (int i = 0; i < 12; ++i) {
        script += "drag 240 250 240 750 0.3\n";
    }
    Play(script + "wait 2");
    const std::optional<engine::Rect> sign = engine::ScreenRectOf(drive::FindOne("Room_7/2D/RoomUnpurchased/Sign"));
    const std::optional<engine::Rect> bar = engine::ScreenRectOf(drive::FindOne("BottomBar/Content/Buttons"));
    ASSERT_TRUE(sign && bar);
    EXPECT_FALSE(sign->Overlaps(*bar));
    // The sign of the room below the roof is seen whole or not at all, never half under the bar.
    for (const engine::Node* shown : drive::FindShown("RoomUnpurchased/Sign")) {
        const std::optional<engine::Rect> area = engine::ScreenRectOf(*shown);
        EXPECT_FALSE(area && area->Overlaps(*bar) && area->Intersection(*bar) != *area) << shown->Path();
    }
}

// The tower fills the screen's width wherever the width is what limits the view; a screen wider than the design size
// sees it as the design size does, as tall as that, with night either side.
TEST_P(DungeonLayoutTest, TheTowerFillsTheWidthOrOnAWideScreenTheDesignSizesHeight) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 1");
    const engine::Camera& camera = *Cameras::Instance()->EnvironmentCamera();
    const engine::Vec3 room = drive::FindOne("Rooms/Room_0").Position();
    const float left = camera.WorldToScreen({room.x - 320, room.y, room.z}).x;
    const float right = camera.WorldToScreen({room.x + 320, room.y, room.z}).x;
    const engine::Vec2 screen = engine::Screen::Size();
    const float width = std::min(screen.x, screen.y * 640 / 1136);
    EXPECT_NEAR(right - left, width, 0.5);
    EXPECT_NEAR(left, (screen.x - width) / 2, 0.5);
}

// The location strip, the wheel and the buy-amount button stand on the lintel under the top bar, which hides the
// rooms behind them: no room is seen, or pressed, half under them.
TEST_P(DungeonLayoutTest, TheTopBarsFurnitureStandsOnTheLintel) {
    Play("wait-ready\nwait-gone AppStart/Loading/Back\nwait 1");
    const std::optional<engine::Rect> lintel = engine::ScreenRectOf(drive::FindOne("Interface/Lintel"));
    ASSERT_TRUE(lintel);
    for (const char* piece :
         {"MultiBuy", "Navigation/Plate", "Navigation/Previous", "Navigation/Next", "TopBar/Wheel/Content"}) {
        const std::optional<engine::Rect> area = engine::ScreenRectOf(drive::FindOne(piece));
        ASSERT_TRUE(area) << piece;
        EXPECT_GE(area->min.y, lintel->min.y) << piece << " hangs below the lintel";
    }
}

// The padlock of a room that cannot be bought yet hangs over its sign's corner: a long name, such as the German for
// the highest room, shrinks beside it rather than lose its last letters under it.
TEST_P(DungeonLayoutTest, ARoomsNameStaysClearOfItsPadlockInEitherLanguage) {
    for (const char* language : {"English", "German"}) {
        std::string script = std::string("wait-ready\nwait-gone AppStart/Loading/Back\nlanguage ") + language + "\n";
        int locks = 0;
        for (int step = 0; step < 12; ++step) {
            Play(script + "wait 1");
            script = "drag 240 250 240 750 0.3\n";
            for (const engine::Node* lock : drive::FindShown("RoomUnpurchased/Sign/Lock")) {
                const std::optional<engine::Rect> padlock = engine::ScreenRectOf(*lock);
                const std::optional<engine::Rect> name =
                    lock->Parent()->Find("Name") ? engine::ScreenRectOf(*lock->Parent()->Find("Name")) : std::nullopt;
                if (!padlock || !name) {
                    continue;
                }
                ++locks;
                EXPECT_FALSE(name->Overlaps(*padlock)) << lock->Path() << " in " << language;
            }
        }
        EXPECT_GT(locks, 0) << "a padlocked room was seen in " << language;
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, DungeonLayoutTest, testing::Values("540x960", "480x1040", "768x1024"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "by"); });

} // namespace
} // namespace vusk::game
