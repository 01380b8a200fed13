/*
 * Puts a scene, an atlas list and two small PNG pages into memory and checks which pages
 * PagesAhead has ready and how often it gives them out. The reader supplies the scene and the
 * list, from which the needed pages follow. What Take returns is compared with levels decoded
 * directly from the same PNG.
 */
#include "engine/render/PagesAhead.h"

#include "engine/content/DocumentReader.h"
#include "engine/render/Atlas.h"

#include <gtest/gtest.h>

namespace vusk::engine {
namespace {

std::string PngOf(int width, int height, std::uint8_t seed) {
    Bitmap picture(width, height);
    for (std::size_t i = 0; i < picture.bytes.size(); ++i) {
        picture.bytes[i] = i % 4 == 3 ? static_cast<std::uint8_t>(i * 31) : static_cast<std::uint8_t>(i * 97 + seed);
    }
    const std::vector<std::uint8_t> png = picture.ToPng();
    return {png.begin(), png.end()};
}

TEST(PagesAhead, MakesThePagesOfTheFirstScenesSpritesAndHandsEachOverOnce) {
    const auto written = std::make_shared<MemoryContent>();
    // Both sprites lie on title-0, so the page is wanted twice but made once. Nothing here names
    // the coin.
    written->Add("scenes/Launch.yaml", "Logo: {sprite: title/logo}\nSign: {sprite: title/sign, text: Welcome}\n");
    const auto baked = std::make_shared<MemoryContent>();
    baked->Add(Atlas::LIST_PATH, "title/logo: {page: title-0}\ntitle/sign: {page: title-0}\ncoin: {page: coins-0}\n");
    const std::string title = PngOf(12, 10, 3);
    baked->Add(Atlas::PagePath("title-0"), title);
    baked->Add(Atlas::PagePath("coins-0"), PngOf(4, 4, 5));
    const auto reader =
        std::make_shared<DocumentReader>(written, std::vector<std::string>{"Launch"}, std::vector<std::string>{}, baked,
                                         std::vector<std::string>{Atlas::LIST_PATH});
    PagesAhead pages(baked, reader);

    // Made from the finest level, they serve the level that the drawing asks for.
    const std::optional<MipLevels> levels = pages.Take("title-0", 1);
    ASSERT_TRUE(levels);
    // The expected levels are decoded from level 1 on, so the bytes match only if starting at the
    // finest level changes nothing in the coarser ones.
    const MipLevels decoded =
        MipLevels::Decode(std::span(reinterpret_cast<const std::uint8_t*>(title.data()), title.size()), 1);
    EXPECT_EQ(levels->first, 1);
    // The loop indexes both lists, so a difference in length has to end the test here.
    ASSERT_EQ(levels->levels.size(), decoded.levels.size());
    for (std::size_t level = 0; level < decoded.levels.size(); ++level) {
        EXPECT_EQ(levels->levels[level].bytes, decoded.levels[level].bytes) << "level " << level + 1;
    }
    EXPECT_FALSE(pages.Take("title-0", 1)) << "once taken, the asker makes them itself";
    EXPECT_FALSE(pages.Take("coins-0", 0)) << "the first scene does not draw it";
}

} // namespace
} // namespace vusk::engine
