/*
 * Looks at what graphics hand to the renderer: the order and alpha of quads, the shape of filled
 * images, how text is parsed, broken and fitted, and the glyph pictures in the atlas. Images carry
 * distinct alphas, written as the last two hex digits of their colour, so a list of numbers such
 * as 20, 30, 10 shows order and fading at once. The text tests read meshes through GetGeometry and
 * compare atlas pixels, which move whenever the atlas is made anew.
 */
#include "CanvasTest.h"
#include "engine/canvas/Canvas.h"
#include "engine/canvas/Image.h"
#include "engine/canvas/ScreenReader.h"
#include "engine/canvas/text/GlyphAtlas.h"
#include "engine/canvas/text/Text.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace vusk::test {
namespace {

using namespace engine;
using testing::ElementsAre;

class GraphicTest : public CanvasTest {
protected:
    /// The alpha of each quad that is drawn, from back to front. The tests use it to tell images apart.
    static std::vector<int> DrawnAlphas() {
        // Takes one vertex out of every four, which holds as long as the list consists of quads
        // with one alpha each.
        const DrawList& list = Global<RenderSystem>().BuildDrawList();
        std::vector<int> alphas;
        for (std::size_t i = 0; i < list.vertices.Size(); i += 4) {
            alphas.push_back(list.vertices.Elements()[i].color[3]);
        }
        return alphas;
    }

    // Sums the triangles whose centre lies in the region. A triangle counts whole or not at all,
    // so one that straddles the edge is not split. Half the cross product of two sides is the
    // area, and its absolute value makes the winding irrelevant.
    static float AreaWithin(const Mesh& mesh, const Rect& region) {
        float area = 0;
        for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
            const auto corner = [&](std::size_t n) { return mesh.vertices[mesh.indices[i + n]].position.XY(); };
            const Vec2 u = corner(1) - corner(0);
            const Vec2 v = corner(2) - corner(0);
            area += region.Contains(corner(0) + (u + v) / 3) ? std::abs(u.x * v.y - u.y * v.x) / 2 : 0;
        }
        return area;
    }
};

TEST_F(GraphicTest, DrawingFollowsTheTreeItsGroupsAndNestedCanvases) {
    Node& tree = Show(R"(
children:
  Front: {Canvas: {overrideSorting: true, order: 1}, Image: {color: "#ffffff0a"}}
  A: {Image: {color: "#ffffff14"}}
  Faded: {CanvasGroup: {alpha: 0.5}, children: {B: {Image: {color: "#ffffff3c"}}}}
)");
    // Front comes first in the tree but has a sorting order of its own, so it is drawn last. B's
    // alpha is 0x3c = 60, halved by its group.
    EXPECT_THAT(DrawnAlphas(), ElementsAre(20, 30, 10));

    tree.Find("A")->SetAsLastSibling();
    tree.Find("Front")->SetParent(tree.Find("Faded"));
    // Front now lies in the faded group and drops from 10 to 5, yet it keeps its place at the end.
    EXPECT_THAT(DrawnAlphas(), ElementsAre(30, 20, 5));

    Get<Canvas>(tree, "Faded/Front").SetEnabled(false);
    tree.Find("Faded/B")->Destroy();
    Frames();
    // An image whose own canvas is off is not drawn, even with another canvas above it.
    EXPECT_THAT(DrawnAlphas(), ElementsAre(20));
}

TEST_F(GraphicTest, ANodesOwnGroupFadesItsGraphicsWhateverItsPlaceAmongTheComponentsUnlessItIsOff) {
    Show(R"(
children:
  Both: {Image: {color: "#ffffff28"}, CanvasGroup: {alpha: 0.5}, children: {C: {Image: {color: "#ffffff3c"}}}}
  Off: {CanvasGroup: {alpha: 0.5, enabled: false}, Image: {color: "#ffffff14"}}
)");
    // 40 and 60 are halved by the group of Both, although the first image stands before that group
    // in the component list. The disabled group leaves 20 as it is.
    EXPECT_THAT(DrawnAlphas(), ElementsAre(20, 30, 20));
}

TEST_F(GraphicTest, AMaskHidesWhatLiesOutsideFromTheEyeAndThePointer) {
    Show(R"(
Rect: {size: 100}
RectMask: {}
children:
  Inside: {Rect: {size: 300}, Image: {color: "#ffffff0a", raycastTarget: true}, Button: {}}
  Outside: {Rect: {size: 50, position: [0, 200]}, Text: {text: Hidden}}
)");
    EXPECT_THAT(DrawnAlphas(), ElementsAre(10));
    EXPECT_TRUE(VisibleTexts().empty());
    ASSERT_EQ(Tappables().size(), 1U);
    // Inside is 300 wide, but the area offered for tapping is cut to the mask's 100 around (320,
    // 568).
    EXPECT_THAT(Tappables()[0].area, IsBox(270, 518, 370, 618));
}

TEST_F(GraphicTest, FillsCoverTheRightShareOnTheRightSide) {
    constexpr Rect ALL{{-50, -50}, {50, 50}};
    const struct {
        FillMethod method;
        float amount;
        Rect expectedIn;
    } cases[] = {
        {FillMethod::LeftToRight, 0.3f, {{-50, -50}, {-20, 50}}},
        {FillMethod::TopToBottom, 0.1f, {{-50, 40}, {50, 50}}},
        {FillMethod::Clockwise, 0.125f, {{0, 0}, {50, 50}}},
        {FillMethod::Anticlockwise, 0.5f, {{-50, -50}, {0, 50}}},
        {FillMethod::Clockwise, 0.875f, ALL},
        {FillMethod::Clockwise, 0, ALL},
    };
    auto& image = Get<Image>(Show("{Rect: {size: 100}, Image: {}}"));
    for (const auto& [method, amount, expectedIn] : cases) {
        SCOPED_TRACE(ToString(method) + " " + std::to_string(amount));
        image.SetFillMethod(method);
        image.SetFillAmount(amount);
        Frames();
        EXPECT_NEAR(AreaWithin(image.GetGeometry().mesh, ALL), amount * 10'000, 1);
        // The same area as in the whole image, so no part of the fill lies outside the expected
        // side.
        EXPECT_NEAR(AreaWithin(image.GetGeometry().mesh, expectedIn), amount * 10'000, 1);
    }
}

TEST_F(GraphicTest, TagsStyleTextAndAnythingElseShowsAsWritten) {
    auto& text = Get<Text>(Show("Text: {}"));
    // A tag counts when its value can be read, even if it is never closed. A closing tag without
    // an opening one, a size that is no number or a colour of five digits stays in the text.
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a<i>b</i></b>c", "abc"},
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"a</b>", "a</b>"},
        {"<size=x>a<", "<size=x>a<"},
        {"<size=30>é", "é"},
        {"<color=nope>a", "<color=nope>a"},
        {"<color=F04A45>2</color>/3", "2/3"},
        {"<color=F04A4>a", "<color=F04A4>a"},
    };
    for (const auto& [written, shown] : cases) {
        text.SetText(written);
        EXPECT_EQ(text.VisibleText(), shown);
    }

    text.SetText("<color=#f00>a</color>b");
    Frames();
    const Geometry& geometry = text.GetGeometry();
    // Four vertices for each of the two letters; the tags add none. Vertex 4 therefore begins "b",
    // which is back to the default colour.
    ASSERT_EQ(geometry.mesh.vertices.size(), 8U);
    EXPECT_EQ(geometry.mesh.vertices[0].color, (Color{1, 0, 0}));
    EXPECT_EQ(geometry.mesh.vertices[4].color, Color{});
    ASSERT_EQ(geometry.underlay.vertices.size(), 8U);
    // The quad behind a letter reaches lower by the stroke, 2.75, and the drop, 2.
    EXPECT_NEAR(geometry.mesh.vertices[0].position.y - geometry.underlay.vertices[0].position.y, 2.75 + 2, 1);
}

TEST_F(GraphicTest, LinesBreakAtSpacesHyphensAndInsideWordsThatAreTooLong) {
    // Room for three letters, with a fifth of a letter to spare so that rounding does not decide a
    // break.
    const float threeLetters = 3.2f * Font::Get(FontWeight::Black).Advance(U'n', 20);
    // The space at a break belongs to neither line, while a hyphen stays on the line it ends.
    // "\r\n" is one break, a final newline opens an empty line, and empty text still has one line.
    const std::pair<const char*, std::vector<std::size_t>> cases[] = {
        {"", {0}}, {"nnn nn", {3, 2}}, {"n-nnn", {2, 3}}, {"nnnnnnn", {3, 3, 1}}, {"n\r\n\nn\n", {1, 0, 1, 0}},
    };
    for (const auto& [text, expected] : cases) {
        TextLayout layout;
        layout.SetText(text, true);
        layout.Break({.maxWidth = threeLetters});
        std::vector<std::size_t> lengths;
        for (const TextLayout::Line& line : layout.Lines()) {
            lengths.push_back(line.characters.size());
        }
        EXPECT_EQ(lengths, expected) << text;
    }
}

TEST_F(GraphicTest, BestFitShrinksAWordRatherThanBreakIt) {
    auto& text = Get<Text>(Show("{Rect: {size: [150, 200]}, Text: {text: Dungeoneering, size: 40, bestFit: true}}"));
    const std::vector<Vertex>& vertices = text.GetGeometry().mesh.vertices;
    ASSERT_FALSE(vertices.empty());
    // The word spans almost the full 150 units, from about -72 to 72, so it is shrunk no further
    // than the box requires.
    EXPECT_NEAR(vertices.front().position.x, -72, 4);
    EXPECT_NEAR(vertices.back().position.x, 72, 4);
}

TEST_F(GraphicTest, TextIsMadeAgainWhenTheAtlasFillsUpOrTheWindowGrows) {
    auto& label = Get<Text>(Show("Text: {text: A}"));
    // Converts the glyph's width from texture shares into pixels. The texture is asked for anew on
    // each call, because growing replaces the shares and the width together.
    const auto pixelsAcross = [&] {
        const std::vector<Vertex>& quad = label.GetGeometry().mesh.vertices;
        return (quad.at(2).uv0.x - quad.at(0).uv0.x) * Global<GlyphAtlas>().GetTexture()->Size().x;
    };
    const float before = pixelsAcross();
    const int firstSide = Global<GlyphAtlas>().GetTexture()->Width();

    // 62 large glyphs with strokes, enough to outgrow the first atlas.
    auto& huge =
        Get<Text>(Show("Text: {text: ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789, size: 250, "
                       "stroke: 20}"));
    EXPECT_GT(Global<GlyphAtlas>().GetTexture()->Width(), firstSide);
    // The label was not touched, but its texture coordinates had to be worked out again for the
    // larger atlas to show the same picture.
    EXPECT_NEAR(pixelsAcross(), before, 0.01);
    EXPECT_NE(huge.GetGeometry().underlay.vertices.back().uv0, Vec2{});

    Global<Screen>().SetPixelScale(3);
    Frames();
    // The label's text and size are unchanged, so the extra pixels come from the new scale alone.
    EXPECT_GT(pixelsAcross(), before * 1.5f);
}

TEST_F(GraphicTest, GlyphsThatAFrameLacksAreDrawnTogetherAsTheyWouldBeOneAtATime) {
    // Plain and slanted, two weights, with the default stroke and drop behind each: all of them new to the atlas.
    const std::string written = "Qg&9";
    const Node& shown = Show(R"({children: {
        A: {Text: {text: Qg&9, size: 31}},
        B: {Text: {text: Qg&9, size: 31, style: Italic, font: Bold}}}})");
    // Cuts the pixels that a quad shows out of the atlas. Texture coordinates count upwards but
    // the rows of the picture count from the top, hence 1 - max.y. Rounding is needed because a
    // share times the side may fall just short of a whole pixel.
    const auto picture = [](const Rect& uv) {
        const Texture& page = *Global<GlyphAtlas>().GetTexture();
        const auto at = [&](float share, int side) { return static_cast<int>(std::lround(share * side)); };
        return page.Pixels().Crop(at(uv.min.x, page.Width()), at(1 - uv.max.y, page.Height()),
                                  at(uv.max.x - uv.min.x, page.Width()), at(uv.max.y - uv.min.y, page.Height()));
    };
    // What each quad shows: the glyph in front, then the stroke behind it.
    const auto drawn = [&](std::string_view path) {
        const Geometry& geometry = Get<Text>(shown, path).GetGeometry();
        std::vector<std::vector<std::uint8_t>> pictures;
        for (std::size_t quad = 0; quad < written.size(); ++quad) {
            for (const Mesh* mesh : {&geometry.mesh, &geometry.underlay}) {
                // Takes the smallest box around the four corners, so the order of the vertices
                // does not matter.
                Rect uv{mesh->vertices.at(quad * 4).uv0, mesh->vertices.at(quad * 4).uv0};
                for (int corner = 1; corner < 4; ++corner) {
                    const Vec2 at = mesh->vertices.at(quad * 4 + corner).uv0;
                    uv = {{std::min(uv.min.x, at.x), std::min(uv.min.y, at.y)},
                          {std::max(uv.max.x, at.x), std::max(uv.max.y, at.y)}};
                }
                pictures.push_back(picture(uv).bytes);
            }
        }
        return pictures;
    };
    // The bytes are copied out now, since the atlas is emptied below and the quads would then
    // point at other pixels.
    const auto gatheredA = drawn("A");
    const auto gatheredB = drawn("B");

    // A clean atlas, filled one glyph at a time outside the canvas system.
    Global<Screen>().SetPixelScale(3);
    // Going to scale 3 and back makes the atlas start afresh twice and ends at the scale the first
    // pictures were drawn at. A different scale would make the comparison meaningless.
    ASSERT_TRUE(Global<GlyphAtlas>().Refresh());
    Global<Screen>().SetPixelScale(1);
    ASSERT_TRUE(Global<GlyphAtlas>().Refresh());
    const auto oneAtATime = [&](FontWeight weight, FontStyle style) {
        std::vector<std::vector<std::uint8_t>> pictures;
        for (const char character : written) {
            Font& font = Font::Get(weight);
            // Glyph first, then stroke, in the same order and at the same size of 31 as above, or
            // equal pictures would not line up.
            pictures.push_back(picture(font.GetGlyph(static_cast<char32_t>(character), 31, style).uv).bytes);
            pictures.push_back(
                picture(font.GetGlyph(static_cast<char32_t>(character), 31, style, {5.5f / 2, 2}).uv).bytes);
        }
        return pictures;
    };
    // A names neither font nor style, so this also fixes the defaults: Black, Normal, a stroke of
    // 5.5 / 2 and a drop of 2.
    EXPECT_EQ(gatheredA, oneAtATime(FontWeight::Black, FontStyle::Normal));
    EXPECT_EQ(gatheredB, oneAtATime(FontWeight::Bold, FontStyle::Italic));
    // Without this, two sets of empty pictures would pass as equal.
    EXPECT_FALSE(gatheredA.front().empty());
}

} // namespace
} // namespace vusk::test
