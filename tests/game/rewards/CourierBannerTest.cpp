#include "desktop/ScreenSize.h"
#include "engine/Global.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/render/Bitmap.h"
#include "engine/render/RenderSystem.h"
#include "programs/drive/Driver.h"
#include "programs/drive/Script.h"
#include "programs/drive/Targets.h"
#include "support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vusk::game {
namespace {

/// The banner of a running courier spell, over a new game's dungeon on each shape of screen that the game is laid
/// out for.
class CourierBannerTest : public testing::TestWithParam<const char*> {
protected:
    void Play(const std::string& script) {
        std::istringstream in(script);
        std::ostringstream out;
        drive::RunScript(m_game, in, "script", out);
    }

    void TearDown() override { m_game.Close(); }

    /// Buys a boost from a new game's first video courier.
    void CastACourierSpell() {
        Play(R"(wait-ready
wait-gone AppStart/Loading/Back
wait 8
tap VideoCourier
wait-for CourierIVI/Panel/Body/Offers/Choices/Left/Watch
tap Choices/Left/Watch
wait-for LocalAdvert/Panel/Finish
tap LocalAdvert/Panel/Finish
wait-gone CourierIVI
wait 1
expect CourierSpell/Content/Text "usual gold")");
    }

    /// What the screen shows in a rectangle of screen pixels from the bottom left.
    engine::Bitmap Picture(const engine::Rect& area) {
        const desktop::ScreenSize& screen = m_game.Options().screen;
        return engine::Global<engine::RenderSystem>()
            .CaptureScreen(screen.width, screen.height)
            .Crop(static_cast<int>(area.min.x), screen.height - static_cast<int>(area.max.y),
                  static_cast<int>(area.Size().x), static_cast<int>(area.Size().y));
    }

    test::TemporaryFolder m_dataFolder;
    drive::Driver m_game{{.dataFolder = m_dataFolder.Path(), .screen = *desktop::ScreenSize::Parse(GetParam())}};
};

TEST_P(CourierBannerTest, TheBannerCoversNoSignAndNoButtonOfTheDungeon) {
    CastACourierSpell();
    const std::optional<engine::Rect> banner = engine::ScreenRectOf(drive::FindOne("CourierSpell/Content"));
    ASSERT_TRUE(banner);
    for (const std::string sign : {"Room_0/2D/RoomUnpurchased/Sign", "Room_1/2D/RoomUnpurchased/Sign"}) {
        const std::optional<engine::Rect> area = engine::ScreenRectOf(drive::FindOne(sign));
        ASSERT_TRUE(area) << sign;
        EXPECT_FALSE(banner->Overlaps(*area)) << sign;
    }
    // What takes taps under the whole banner is ground to stand on, such as a room or the entrance's floor.
    for (const engine::Node* button : engine::TapCandidates()) {
        const std::optional<engine::Rect> area = engine::ScreenRectOf(*button);
        EXPECT_FALSE(area && banner->Overlaps(*area) && area->Intersection(*banner) != *banner) << button->Path();
    }
}

// A section's page lies over the bars, and the banner with them; it must still be seen there. Back at the dungeon it
// sorts with the bars again, under what lies over them, such as the question whether to leave the game.
TEST_P(CourierBannerTest, TheBannerIsSeenOverTheMonstersPage) {
    CastACourierSpell();
    Play("tap Buttons/Monsters\nwait-for Page/Tabs/Tabs/Staff\nwait 1");
    engine::Node& content = drive::FindOne("CourierSpell/Content");
    const std::optional<engine::Rect> banner = engine::ScreenRectOf(content);
    ASSERT_TRUE(banner);
    const engine::Bitmap shown = Picture(*banner);
    content.SetActive(false);
    m_game.Frames();
    EXPECT_FALSE(Picture(*banner).bytes == shown.bytes) << "the page hides the banner";
    content.SetActive(true);

    Play("back\nwait-gone Page/Tabs/Tabs/Staff\nexpect CourierSpell/Content/Text \"usual gold\"");
    EXPECT_EQ(&engine::Canvas::Above(content)->SortingCanvas(),
              &engine::Canvas::Above(drive::FindOne("BottomBar"))->SortingCanvas());
}

INSTANTIATE_TEST_SUITE_P(Screens, CourierBannerTest, testing::Values("540x960", "480x1040", "768x1024"),
                         [](const auto& info) { return std::string(info.param).replace(3, 1, "by"); });

} // namespace
} // namespace vusk::game
