/*
 * Bakes small SVG sheets from a temporary folder into page images and an index, then checks
 * pixels, index text, cache entries and file times. The fixture writes sheets under one root and
 * bakes them with a cache beside them, so a second bake in the same test can reuse what the first
 * one made. The cache, the rasteriser and the page packer are also tested on their own, without
 * sheets.
 */
#include "programs/bake/art/ArtBaker.h"

#include "programs/bake/art/Bitmap.h"
#include "programs/bake/art/Packer.h"
#include "programs/bake/art/Rasteriser.h"
#include "support/TemporaryFolder.h"

namespace vusk::bake {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Pixel RED{255, 0, 0, 255};
constexpr Pixel BLUE{0, 0, 255, 255};

std::string Paint(const std::string& colour) {
    // The rectangle reaches from -50 to 49 both ways, so it covers the whole of a small viewBox
    // that starts at 0.
    return R"(<defs><rect id="paint" x="-50" y="-50" width="99" height="99" fill=")" + colour + R"("/></defs>)";
}

const std::string PAINTED_SPRITE = R"(<svg id="a" viewBox="0 0 4 4"><use href="#paint"/></svg>)";

class ArtBakerTest : public testing::Test {
protected:
    void WriteSheet(const std::string& name, const std::string& body) const {
        WriteFile(m_root / "art" / name, "<svg xmlns=\"http://www.w3.org/2000/svg\">\n" + body + "\n</svg>");
    }

    // The cache object is new for each bake but its folder is the same, so entries carry over as
    // they would between two runs of the program.
    void Bake() const { BakeArt(m_root / "art", m_baked, Cache(m_root / "cache")); }
    Bitmap Page(const std::string& name) const { return Bitmap::FromPng(ReadFile(m_baked / (name + ".png"))); }
    size_t CacheEntries() const { return FindFiles(m_root / "cache", "").size(); }

    test::TemporaryFolder m_folder;
    // The initialisers depend on the order of declaration: the folder first, then the root inside
    // it, then the output path made from the root.
    Path m_root = m_folder.Path();
    Path m_baked = m_root / "baked";
};

TEST_F(ArtBakerTest, IndexesASpriteAndBleedsItsStraightAlphaEdges) {
    WriteSheet("ui/deep/bar.svg", R"(<svg id="a" viewBox="-2 0 8 4" data-slice="1 0 2.5 1" stroke="none">
        <rect x="-2" width="2" height="4" fill="red"/><rect width="6" height="4" fill="blue" opacity=".2"/></svg>)");
    Bake();

    // The viewBox of 8 by 4 units is drawn at two pixels a unit, hence 16 by 8, and stands 4
    // pixels in from the page's corner. It begins at x = -2, so the origin, and with it the pivot,
    // lies 2 units from the left.
    EXPECT_EQ(ReadFile(m_baked / "sprites.yaml"), "ui/deep/bar/a: {page: ui-deep-0, rect: [4, 4, 16, 8], "
                                                  "size: [8, 4], pivot: [2, 0], border: [1, 0, 2.5, 1]}\n");
    const Bitmap page = Page("ui-deep-0");
    // 16 pixels of sprite with 4 of bleed on either side make 24; the height is 8 + 4 + 4 = 16.
    ASSERT_EQ(page.Width(), 24);
    ASSERT_EQ(page.Height(), 16);
    // An opacity of .2 gives an alpha of 51 out of 255. The blue stays at 255, because the colour
    // is not multiplied by the alpha.
    const Pixel faintBlue{0, 0, 255, 51};
    // The corner lies in the bleed and repeats the sprite's nearest edge. The red part is 2 units,
    // or 4 pixels, wide, so it fills columns 4 to 7 and the blue starts at 8.
    EXPECT_EQ(page.At(0, 0), RED);
    EXPECT_EQ(page.At(7, 4), RED);
    EXPECT_EQ(page.At(8, 4), faintBlue);
    EXPECT_EQ(page.At(23, 15), faintBlue);
}

TEST_F(ArtBakerTest, TheNearestDefinitionWins) {
    WriteSheet("_defs.svg", Paint("red"));
    WriteSheet("near/_defs.svg", Paint("blue"));
    WriteSheet("near/sheet.svg", PAINTED_SPRITE);
    WriteSheet("other/sheet.svg", PAINTED_SPRITE);
    Bake();

    // The sprite covers pixels 4 to 11 of its page both ways, so (6, 6) is inside it and clear of
    // the bleed.
    EXPECT_EQ(Page("near-0").At(6, 6), BLUE);
    EXPECT_EQ(Page("other-0").At(6, 6), RED);
}

TEST_F(ArtBakerTest, RedoesOnlyWhatAnEditReachesAndDropsWhatIsGone) {
    WriteSheet("_defs.svg", Paint("red"));
    WriteSheet("user/sheet.svg", PAINTED_SPRITE);
    WriteSheet("bystander/sheet.svg", R"(<svg id="a" viewBox="0 0 4 4"><circle r="2"/></svg>)");
    WriteSheet("gone/sheet.svg", PAINTED_SPRITE);
    Bake();
    const size_t entries = CacheEntries();
    // An hour in the past tells a file left alone from one written again with the same bytes,
    // however coarse the file system's times are.
    const auto longAgo = std::filesystem::last_write_time(m_baked / "bystander-0.png") - std::chrono::hours(1);
    std::filesystem::last_write_time(m_baked / "bystander-0.png", longAgo);

    WriteSheet("_defs.svg", Paint("blue"));
    std::filesystem::remove_all(m_root / "art/gone");
    Bake();

    EXPECT_EQ(Page("user-0").At(6, 6), BLUE);
    // The definition's change reaches this sprite and no other that is left. The total would be
    // lower if the bake threw away entries that are no longer used.
    EXPECT_EQ(CacheEntries(), entries + 2) << "one sprite and its page";
    EXPECT_EQ(std::filesystem::last_write_time(m_baked / "bystander-0.png"), longAgo);
    EXPECT_FALSE(std::filesystem::exists(m_baked / "gone-0.png"));
}

TEST_F(ArtBakerTest, RefusesAFaultySheetByFileAndLineAndKeepsTheLastGoodBake) {
    // A good bake comes first, so that there is a page for the failed ones to leave untouched.
    WriteSheet("ui/sheet.svg", Paint("red") + PAINTED_SPRITE);
    Bake();

    // Some limits in numbers: a height of 1021 units becomes 2042 pixels, which is too large for a
    // sprite, and the slice's 3 and 2 add up to 5 on a sprite of 4.
    const std::pair<std::string, std::string> cases[] = {
        {"<svg>\n<g></svg>", ":3: Opening and ending tag mismatch"},
        {"<circle/>", ":2: <circle> belongs in a sprite"},
        {"<svg viewBox='0 0 4 4'/>", ":2: a sprite needs an id"},
        {"<svg id='a: b' viewBox='0 0 4 4'/>", ":2: the name"},
        {"<svg id='a'/>", ":2: a sprite needs a viewBox"},
        {"<svg id='a' viewBox='0 0 4'/>", ":2: viewBox must be 4 numbers"},
        {"<svg id='a' viewBox='0 0 4 1021'/>", ":2: the sprite would be 8x2042 pixels"},
        {"<svg id='a' viewBox='0 0 4 4' data-slice='3 0 2 0'/>", ":2: data-slice does not fit"},
        {"<svg id='a' viewBox='0 0 4 4'>\n<g fill='url(#typo)'/></svg>", ":3: #typo is not in"},
        {"<svg id='a' viewBox='0 0 4 4'/>\n<svg id='a' viewBox='0 0 4 4'/>", ":3: there is already"},
    };
    for (const auto& [body, message] : cases) {
        WriteSheet("ui/sheet.svg", body);
        EXPECT_THAT([&] { Bake(); }, ThrowsMessage<std::runtime_error>(HasSubstr("ui/sheet.svg" + message)));
    }
    // Still red from the first bake, after all the refused ones.
    EXPECT_EQ(Page("ui-0").At(6, 6), RED);
}

TEST_F(ArtBakerTest, TheCacheReportsEveryFailedRecipeAndKeepsTheOthers) {
    const auto failWith = [](const char* text) { return [text]() -> std::string { throw std::runtime_error(text); }; };
    const Recipe recipes[] = {{"a", failWith("first")}, {"b", [] { return "made"; }}, {"c", failWith("second")}};
    const Cache cache(m_root / "cache");

    // The messages come joined by a line break in the order of the recipes, so the first failure
    // does not hide the second.
    EXPECT_THAT([&] { cache.Fill("things", recipes); },
                ThrowsMessage<std::runtime_error>(testing::StrEq("first\nsecond")));
    // The recipe between the two failures was still run and stored, so a later fill need not make
    // it again.
    EXPECT_EQ(cache.Load("b"), "made");
    EXPECT_EQ(CacheEntries(), 1U);
}

// The gallery's contact sheet carries every screen's picture inline, which makes it larger than the XML parser takes by
// default.
TEST(RasteriserTest, DrawsADocumentOfMoreThanTenMegabytes) {
    // 11 << 20 is 11534336 characters. They go into a class attribute, which makes the document
    // large without changing what is drawn.
    const std::string padding(11 << 20, 'a');
    const std::string png = RasteriseDocument(R"(<svg xmlns="http://www.w3.org/2000/svg" width="2" height="2">)"
                                              R"(<rect width="2" height="2" fill="#f00" class=")" +
                                                  padding + R"("/></svg>)",
                                              {2, 2});
    EXPECT_EQ(Bitmap::FromPng(png).At(1, 1), RED);
}

TEST(PackerTest, PlacesEverySpriteOnceWithRoomForItsBleed) {
    std::vector<PixelSize> sizes{{MAX_SPRITE_SIDE, MAX_SPRITE_SIDE}, {1, 1}};
    for (int i = 1; i <= 150; ++i) {
        // A fixed spread in place of random sizes, so a failure can be repeated: widths run within
        // 1 to 401 and heights within 1 to 353, and i = 1 gives 98 by 62.
        sizes.push_back({i * 97 % 401 + 1, i * 61 % 353 + 1});
    }

    std::vector<int> timesPlaced(sizes.size());
    for (const PageLayout& page : PackPages(sizes)) {
        EXPECT_LE(std::max(page.size.width, page.size.height), MAX_PAGE_SIDE);
        for (const Placement& a : page.placements) {
            // The index refers to the list handed to the packer, not to the page, so the counts
            // add up over the pages.
            ++timesPlaced[a.index];
            EXPECT_GE(std::min(a.left, a.top), SPRITE_BLEED);
            EXPECT_LE(a.left + sizes[a.index].width + SPRITE_BLEED, page.size.width);
            EXPECT_LE(a.top + sizes[a.index].height + SPRITE_BLEED, page.size.height);
            // Two sprites are clear of each other if one ends, with room for both bleeds, before
            // the other begins, either across or down. It is asked both ways round because either
            // may come first.
            const auto endsBefore = [&](const Placement& first, const Placement& second) {
                return first.left + sizes[first.index].width + 2 * SPRITE_BLEED <= second.left ||
                       first.top + sizes[first.index].height + 2 * SPRITE_BLEED <= second.top;
            };
            for (const Placement& b : page.placements) {
                ASSERT_TRUE(&a == &b || endsBefore(a, b) || endsBefore(b, a)) << a.index << " meets " << b.index;
            }
        }
    }
    // Exactly one means that no sprite was left out and none was placed twice.
    EXPECT_THAT(timesPlaced, testing::Each(1));
}

} // namespace
} // namespace vusk::bake
