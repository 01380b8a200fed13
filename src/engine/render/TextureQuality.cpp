#include "engine/render/TextureQuality.h"

#include "engine/Global.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace vusk::engine {
namespace {

struct Wish {
    int droppedLevels = 0;
};

} // namespace

void TextureQuality::SetDroppedMipLevels(int levels) {
    Global<Wish>().droppedLevels = std::max(0, levels);
}

int TextureQuality::DroppedMipLevels() {
    return Global<Wish>().droppedLevels;
}

int TextureQuality::LevelsToDrop() {
    const int wished = DroppedMipLevels();
    if (wished == 0) {
        return 0;
    }
    const float scale = Screen::PixelScale();
    return std::min(wished, LevelsNotShown(static_cast<float>(Screen::Width()) * scale,
                                           static_cast<float>(Screen::Height()) * scale));
}

int TextureQuality::LevelsNotShown(float screenWidth, float screenHeight) {
    // The design is fitted whole into the screen, so the tighter side sets its size.
    const float realPixelsPerDesignPixel = std::min(screenWidth / static_cast<float>(Screen::DESIGN_WIDTH),
                                                    screenHeight / static_cast<float>(Screen::DESIGN_HEIGHT));
    if (!(realPixelsPerDesignPixel > 0)) {
        return 0;
    }
    // Level n has a texel to each real pixel when the finest has 2^n of them.
    const float texelsPerRealPixel = TEXELS_PER_DESIGN_PIXEL / realPixelsPerDesignPixel;
    return std::max(0, static_cast<int>(std::floor(std::log2(texelsPerRealPixel) + 1e-4f)));
}

} // namespace vusk::engine
