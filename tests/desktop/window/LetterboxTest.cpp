/*
 * Checks that odd window shapes are cut down to a portrait screen, that size texts are parsed
 * strictly, and that window points land in the picture between the bars.
 */
#include "desktop/window/Letterbox.h"

#include <gtest/gtest.h>

namespace vusk::desktop {
namespace {

TEST(ScreenSize, KeepsToTheShapesThatTheGameIsLaidOutFor) {
    EXPECT_EQ((ScreenSize{540, 960}.Portrait()), (ScreenSize{540, 960}));
    // Width is held to 3/4 of the height, 1080 * 3 / 4 = 810, and in the next case height to 13/6
    // of the width, 300 * 13 / 6 = 650.
    EXPECT_EQ((ScreenSize{1920, 1080}.Portrait()), (ScreenSize{810, 1080}));
    EXPECT_EQ((ScreenSize{300, 2000}.Portrait()), (ScreenSize{300, 650}));
}

TEST(ScreenSize, RefusesWhatIsNotASize) {
    EXPECT_EQ(ScreenSize::Parse("540x960"), (ScreenSize{540, 960}));
    for (const char* text : {"", "540", "x960", "540x", "540x960x2", "0x960", "-540x960", "540x99999999999"}) {
        EXPECT_FALSE(ScreenSize::Parse(text)) << text;
    }
}

TEST(Letterbox, AWideWindowOnADenseDisplayHasBarsAtTheSides) {
    const Letterbox box{.screen = {200, 400}, .points = {1000, 400}, .pixels = {2000, 800}};

    // The picture is 400 pixels wide at scale 2, so each bar takes (2000 - 400) / 2 = 800.
    EXPECT_EQ(box.Picture(), (PixelArea{800, 0, 400, 800}));
    EXPECT_EQ(box.Scale(), 2);
    EXPECT_EQ(box.ToScreen(400, 0), (engine::Vec2{0.5, 399.5}));
    EXPECT_FALSE(box.IsOnScreen(box.ToScreen(399, 0)));
}

} // namespace
} // namespace vusk::desktop
