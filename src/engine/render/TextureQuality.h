#pragma once

namespace vusk::engine {

/// How finely textures with mip maps are drawn. The game may ask to do without the finest levels of its art, to save
/// the graphics card's time and memory on a small screen; the device then drops only the levels that the screen, at
/// its present size, could not show anyway, so a picture that grows with its window becomes sharp again.
class TextureQuality {
public:
    /// Texels of the baked art to one design pixel.
    static constexpr float TEXELS_PER_DESIGN_PIXEL = 2;

    /// The game's wish: this many of the finest levels may go. 0 keeps them all.
    static void SetDroppedMipLevels(int levels);
    static int DroppedMipLevels();

    /// Of the wished levels, those that the screen cannot show now. Graphics devices draw from the level after them.
    static int LevelsToDrop();

    /// The finest levels that a screen of so many real pixels cannot show, when the design fills it.
    static int LevelsNotShown(float screenWidth, float screenHeight);
};

} // namespace vusk::engine
