#include "desktop/window/FramePacer.h"

#include <gtest/gtest.h>

namespace vusk::desktop {
namespace {

TEST(BootPace, OnlyTheBootsFirstFramesComeAtOnce) {
    BootPace pace;
    EXPECT_FALSE(pace.NextComesAtOnce(false)) << "before the boot";
    for (int frame = 0; frame < BootPace::FRAMES_AT_ONCE; ++frame) {
        EXPECT_TRUE(pace.NextComesAtOnce(true)) << "frame " << frame;
    }
    // A boot held up by a server or a popup keeps the beat from then on.
    EXPECT_FALSE(pace.NextComesAtOnce(true));
    EXPECT_FALSE(pace.NextComesAtOnce(true));
    EXPECT_FALSE(pace.NextComesAtOnce(false)) << "after the boot";
}

} // namespace
} // namespace vusk::desktop
