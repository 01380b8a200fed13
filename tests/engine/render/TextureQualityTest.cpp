#include "engine/render/TextureQuality.h"
#include "engine/Global.h"
#include "engine/render/Screen.h"
#include "support/EngineTest.h"

namespace vusk::engine {
namespace {

using TextureQualityTest = test::EngineTest;

TEST_F(TextureQualityTest, OnlyLevelsThatTheScreenCannotShowAreDropped) {
    struct Case {
        int width, height;
        float pixelScale;
        int wished, dropped;
    };
    // The art has two texels to a design pixel, and the design is 640 by 1136.
    for (const Case& screen : {
             Case{640, 1136, 1, 1, 1},  // two texels to a pixel: the finest level shows nothing more
             Case{540, 960, 1, 1, 1},   // a small window
             Case{540, 960, 2, 1, 0},   // the same window on a dense display shows every texel
             Case{900, 1600, 1, 1, 0},  // narrower than 1024, yet sharper than the next level
             Case{1280, 1600, 1, 1, 0}, // a wide window is fitted by its height
             Case{320, 568, 1, 1, 1},   // two levels could go, but only one was asked for
             Case{320, 568, 1, 2, 2}, Case{640, 1136, 1, 0, 0}, // nothing asked for
         }) {
        Global<Screen>().SetSize(screen.width, screen.height);
        Global<Screen>().SetPixelScale(screen.pixelScale);
        TextureQuality::SetDroppedMipLevels(screen.wished);
        EXPECT_EQ(TextureQuality::LevelsToDrop(), screen.dropped)
            << screen.width << "x" << screen.height << " at " << screen.pixelScale;
    }
}

} // namespace
} // namespace vusk::engine
