/*
 * Checks rich text from the tag parser up to the drawn mesh. The parser tests feed strings
 * straight to Parse. The fixture tests either read a string into a styled text and let the
 * generator place its characters in a box around the origin, or show a node from YAML and look at
 * the component built from it. Expected positions come from the font's own advances and glyph
 * boxes, so they hold for whichever face the default font data names. The styled text and the
 * generator are shared within a test, so a string has to be read before it is populated.
 */
#include "vorlan/ui/text/SmartText.h"
#include "base/Utf8.h"
#include "engine/canvas/CanvasTest.h"
#include "engine/canvas/text/Text.h"
#include "vorlan/ui/text/InlineImageSet.h"
#include "vorlan/ui/text/RegisterTypes.h"
#include "vorlan/ui/text/SmartTextGenerator.h"
#include "vorlan/ui/text/SmartTextParser.h"
#include "vorlan/ui/text/TextExtensions.h"

#include <map>

namespace vusk::Vorlan {
namespace {

using namespace engine;
using namespace SmartTextParser;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(SmartTextParserTest, FindsTagsThatNestAndLeavesEverythingElseAsText) {
    std::vector<Tag> tags;
    // The three numbers of a tag are where it starts, where its name ends and one past its end. In
    // "Gold <b>500</b>" the first '<' is at 5, its '>' at 7 and the text goes on at 8; the closing
    // tag runs from 11 up to 15.
    EXPECT_TRUE(Parse("Gold <b>500</b>", tags));
    EXPECT_THAT(tags, ElementsAre(Tag{TagType::Bold, TagMode::Opening, 5, 7, 8},
                                  Tag{TagType::Bold, TagMode::Closing, 11, 14, 15}));

    const std::string_view scaled = "<s=1.5>Big</s>";
    ASSERT_TRUE(Parse(scaled, tags));
    EXPECT_EQ(tags.at(0).AttributeStart, 2);
    // The position has to be that of the '='. At 3 stands the '1', so the value is empty although
    // one follows.
    EXPECT_EQ(GetAttributeValue(scaled, 2), "1.5");
    EXPECT_EQ(GetAttributeValue(scaled, 3), "");

    const std::string_view image = "<img=soft/> 100";
    ASSERT_TRUE(Parse(image, tags));
    // With an attribute the name ends at the '=', here 4, and the end, 11, counts the "/>" as part
    // of the tag.
    EXPECT_THAT(tags, ElementsAre(Tag{TagType::Image, TagMode::SelfClosing, 0, 4, 11}));
    EXPECT_EQ(GetAttributeValue(image, 4), "soft");

    struct Case {
        std::string_view text;
        bool isNested;
        std::vector<TagType> found;
    };
    // Known tags that cross, stay open or close without an opening fail the parse and leave no
    // tags at all. Unknown names, a space after the '<', an image that is not self-closing and an
    // unfinished tag at the end are plain text and do not fail it. A self-closing <b/> needs no
    // partner.
    const Case cases[] = {
        {"<b><i>x</b></i>", false, {}},
        {"<b>x", false, {}},
        {"x</b>", false, {}},
        {"<u>x</u>", true, {}},
        {"<img=soft>x<lt>", true, {}},
        {"a < b", true, {}},
        {"1 < 2 <b>x</b>", true, {TagType::Bold, TagType::Bold}},
        {"<b/>x<lt/><gt/>", true, {TagType::Bold, TagType::LessThan, TagType::GreaterThan}},
        {"< b>x</ b>", true, {}},
        {"<b>x</b> and <i", true, {TagType::Bold, TagType::Bold}},
        {"", true, {}},
    };
    for (const auto& [text, isNested, found] : cases) {
        SCOPED_TRACE(text);
        // The same vector goes through all the cases, so an empty expectation also shows that
        // Parse drops the tags of the call before.
        EXPECT_EQ(Parse(text, tags), isNested);
        std::vector<TagType> types;
        for (const Tag& tag : tags) {
            types.push_back(tag.Type);
        }
        EXPECT_EQ(types, found);
    }
}

class SmartTextTest : public test::CanvasTest {
protected:
    // The types have to be registered before a test shows YAML that names them. The base fixture
    // is built first, so the engine exists by now.
    SmartTextTest() { RegisterTextTypes(m_engine->Types()); }

    /// The characters that a text places, line by line from the top.
    std::vector<std::string> Lines(std::string_view written, const FontData& font, Vec2 room) {
        m_styled.Read(written, font.richText, nullptr);
        // Characters are grouped by the exact height of their pen, which works because those of
        // one line share a baseline. Up is positive, so the greatest key is the top line. A line
        // without characters gets no entry and is missing from the result.
        std::map<float, std::string, std::greater<>> lines;
        for (const PlacedCharacter& character : m_generator.Populate(m_styled, font, {room * -0.5f, room * 0.5f})) {
            // An image has no letter to show, so a '#' stands for it.
            AppendUtf8(lines[character.pen.y], character.source->image ? U'#' : character.source->code);
        }
        std::vector<std::string> result;
        for (const auto& [baseline, line] : lines) {
            result.push_back(line);
        }
        return result;
    }

    StyledText m_styled;
    SmartTextGenerator m_generator;
};

TEST_F(SmartTextTest, TagsThatDoNotNestOrThatItDoesNotKnowShowAsWritten) {
    auto& text = Get<SmartText>(Show("{Rect: {size: [600, 100]}, SmartText: {}}"));
    // One crossing pair makes the whole string show as written, including the tags that would be
    // fine alone. A colour that cannot be read still has its tags taken out, an image adds nothing
    // to the visible text, and a carriage return before a line feed disappears.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<b>bold <i>crossed</b></i>", "<b>bold <i>crossed</b></i>"},
        {"<u>x</u>", "<u>x</u>"},
        {"<b>a<i>b</i></b>c", "abc"},
        {"<lt/>b<gt/>", "<b>"},
        {"<s=2>x</s><c=nope>y</c><img=soft/>", "xy"},
        {"a\r\nb", "a\nb"},
    };
    for (const auto& [written, shown] : cases) {
        text.SetText(written);
        EXPECT_EQ(text.VisibleText(), shown) << written;
    }
    text.SetRichText(false);
    text.SetText("<b>x</b>");
    EXPECT_EQ(text.VisibleText(), "<b>x</b>");
}

TEST_F(SmartTextTest, SizesScaleTheBaseSizeAndColoursReachTheLettersButNotPlainImages) {
    // Sizes do not multiply when nested: the inner <s=2> is again twice the base of 20, which
    // gives 40 and not 80.
    m_styled.Read("<s=2>a<s=2>b</s></s>c", true, nullptr);
    std::vector<int> sizes;
    for (const StyledCharacter& character : m_styled.Characters()) {
        sizes.push_back(character.style.SizeFor(20));
    }
    EXPECT_THAT(sizes, ElementsAre(40, 40, 20));

    auto& text = Get<SmartText>(Show("{Rect: {size: [600, 100]}, SmartText: {text: '<c=#ff0000>a<img=soft/></c>b', "
                                     "color: '#00ff00', stroke: 0}}"));
    const Geometry& geometry = text.GetGeometry();
    // Two letters of four vertices each; the image between them has its quad in a sub-mesh. The
    // first vertex belongs to the red 'a' and the last to 'b', which is back to the text's own
    // green.
    ASSERT_EQ(geometry.mesh.vertices.size(), 8);
    EXPECT_EQ(geometry.mesh.vertices.front().color, Color(1, 0, 0));
    EXPECT_EQ(geometry.mesh.vertices.back().color, Color(0, 1, 0));
    EXPECT_EQ(geometry.subMeshes.at(0).mesh.vertices.at(0).color, Color());
}

TEST_F(SmartTextTest, LinesWrapBetweenWordsAndWithinWordsThatFitNowhere) {
    FontData font;
    font.fontSize = 20;
    const float space = Font::Get(font.font).Advance(U' ', 20);
    const float word = Font::Get(font.font).Advance(U'M', 20) * 4;

    // A word that moves to the next line leaves its space behind.
    EXPECT_THAT(Lines("MMMM MMMM MMMM", font, {2 * word + space + 1, 200}), ElementsAre("MMMM MMMM", "MMMM"));
    // Ten letters in room for four break into four, four and two.
    EXPECT_THAT(Lines("MMMMMMMMMM", font, {word + 1, 200}), ElementsAre("MMMM", "MMMM", "MM"));
    // The empty line between b and c is laid out but places no character, so only three lines come
    // back.
    EXPECT_THAT(Lines("a\r\nb\n\nc", font, {200, 200}), ElementsAre("a", "b", "c"));
    font.wrap = false;
    EXPECT_THAT(Lines("MMMM MMMM MMMM", font, {word, 200}), ElementsAre("MMMM MMMM MMMM"));
}

// A layout that gave a wrapping paragraph the height of its unwrapped lines would cut it off or lay the next element
// over it, so the height is measured at the rectangle's width; the width is still that of the unwrapped lines.
TEST_F(SmartTextTest, APreferredHeightCountsTheLinesThatTheWidthWrapsTo) {
    auto& text = Get<SmartText>(Show("{Rect: {size: [100, 10]}, SmartText: {text: 'MMMM MMMM MMMM', size: 20}}"));
    Font& face = Font::Get(text.GetFontData().font);
    const float word = face.Advance(U'M', 20) * 4;
    const float space = face.Advance(U' ', 20);
    const float lineHeight = 20 * Font::LINE_HEIGHT;

    text.GetRect().SetSizeDelta({word + 1, 10});
    // At one word and a unit of width each of the three words takes a line of its own.
    EXPECT_FLOAT_EQ(text.PreferredHeight(), 3 * lineHeight);
    EXPECT_FLOAT_EQ(text.PreferredWidth(), 3 * word + 2 * space);
    text.GetRect().SetSizeDelta({3 * word + 2 * space + 1, 10});
    EXPECT_FLOAT_EQ(text.PreferredHeight(), lineHeight) << "a new width measures anew";
    text.GetRect().SetSizeDelta({word + 1, 10});
    // The width is narrow again, so only the changed wrap setting can bring the height back to one
    // line. That shows that new font data also discards the measured height.
    FontData unwrapped = text.GetFontData();
    unwrapped.wrap = false;
    text.SetFontData(unwrapped);
    EXPECT_FLOAT_EQ(text.PreferredHeight(), lineHeight);
}

TEST_F(SmartTextTest, TruncationLeavesOutTheFirstLineThatPassesTheBottomAndAllAfterIt) {
    FontData font;
    font.fontSize = 20;
    font.truncate = true;
    const float lineHeight = 20 * Font::LINE_HEIGHT;
    EXPECT_THAT(Lines("a\nb\nc", font, {200, 2 * lineHeight}), ElementsAre("a", "b"));
    // Only placed characters count, neither the line breaks nor the line left out.
    EXPECT_EQ(m_generator.CharacterCount(), 2);
    // Even the first line goes when the box is one unit too low for it. Without truncation the
    // same box lets all three lines run over.
    EXPECT_THAT(Lines("a\nb\nc", font, {200, lineHeight - 1}), IsEmpty());
    font.truncate = false;
    EXPECT_THAT(Lines("a\nb\nc", font, {200, lineHeight - 1}), ElementsAre("a", "b", "c"));
}

TEST_F(SmartTextTest, LinesAlignByTheirAdvancesOrByTheirInk) {
    FontData font;
    font.fontSize = 20;
    const float width = Font::Get(font.font).Advance(U'M', 20) * 2;
    const Rect area{{-150, -50}, {150, 50}};
    struct Case {
        Alignment alignment;
        bool byInk;
        float expected;
    };
    m_styled.Read("MM", true, nullptr);
    // By ink, the bearings at both ends are not part of the width. With an advance width of 40 and
    // bearings of 1 and 2 the ink is 37 wide, its left edge is rounded down to 113, and the pen
    // stands one further left at 112. Rounding comes before the bearing is taken off.
    const Rect ink = Font::Get(font.font).GetGlyph(U'M', 20).box;
    const float leftBearing = ink.min.x;
    const float rightBearing = Font::Get(font.font).Advance(U'M', 20) - ink.max.x;
    const Case cases[] = {
        {Alignment::UpperLeft, false, -150},
        {Alignment::UpperCenter, false, std::floor(-150 + (300 - width) / 2)},
        {Alignment::LowerRight, false, std::floor(150 - width)},
        {Alignment::UpperRight, true, std::floor(150 - (width - leftBearing - rightBearing)) - leftBearing},
    };
    for (const auto& [alignment, byInk, expected] : cases) {
        SCOPED_TRACE(ToString(alignment));
        font.alignment = alignment;
        font.alignByGeometry = byInk;
        EXPECT_FLOAT_EQ(m_generator.Populate(m_styled, font, area).front().pen.x, expected);
    }
}

TEST_F(SmartTextTest, BestFitTakesTheLargestSizeThatFits) {
    auto& text = Get<SmartText>(Show("{Rect: {size: [200, 60]}, SmartText: {text: 'Dungeon keeper of the year', "
                                     "size: 40, bestFit: true, minSize: 10}}"));
    // At a size that fits, leaving out the lines below the box leaves out nothing.
    const auto fits = [&](int size) {
        // Best fit is switched off so that the trial size is used as given. The first pass counts
        // the characters with overflow allowed, the second with truncation; equal counts mean that
        // no line passed the bottom.
        FontData trial = text.GetFontData();
        trial.bestFit = false;
        trial.fontSize = size;
        m_styled.Read(text.GetText(), true, nullptr);
        m_generator.Populate(m_styled, trial, {{-100, -30}, {100, 30}});
        const int all = m_generator.CharacterCount();
        trial.truncate = true;
        m_generator.Populate(m_styled, trial, {{-100, -30}, {100, 30}});
        return m_generator.CharacterCount() == all;
    };
    m_styled.Read(text.GetText(), true, nullptr);
    const int chosen = m_generator.Populate(m_styled, text.GetFontData(), {{-100, -30}, {100, 30}}).front().size;
    // A result below 40 shows that the starting size did not fit. The chosen size fitting and the
    // next one failing make it the largest.
    EXPECT_LT(chosen, 40);
    EXPECT_TRUE(fits(chosen));
    EXPECT_FALSE(fits(chosen + 1));
}

TEST_F(SmartTextTest, OneTextCanGoToSeveralAndMissingOnesArePassedOver) {
    Node& node = Show("{children: {A: {SmartText: {}}, B: {SmartText: {}}, C: {Text: {}}}}");
    const std::array<SmartText*, 3> texts{&Get<SmartText>(node, "A"), nullptr, &Get<SmartText>(node, "B")};
    TextExtensions::SetText(texts, "<b>Both</b>");
    EXPECT_EQ(texts[0]->GetText(), "<b>Both</b>");
    EXPECT_EQ(texts[2]->GetText(), "<b>Both</b>");

    const std::array<Text*, 2> plain{nullptr, &Get<Text>(node, "C")};
    // The test leaves open what an unknown key shows, but plain and smart texts have to show the
    // same, and the old text has to be gone.
    TextExtensions::SetLocalisedText(plain, "NO_SUCH_KEY");
    TextExtensions::SetLocalisedText(texts, "NO_SUCH_KEY");
    EXPECT_EQ(plain[1]->GetText(), texts[0]->GetText());
    EXPECT_NE(texts[2]->GetText(), "<b>Both</b>");
}

TEST_F(SmartTextTest, AnImageStandsOnTheBaselineAndAdvancesByItsWidth) {
    // Both entries have the same key, and the lookup has to give the first.
    Write("data/text/Test.yaml", "- {key: soft, image: ui/icons/gold, matchingFontSize: 10, advanceOffset: 2}\n"
                                 "- {key: soft, image: ui/icons/gem, matchingFontSize: 10}");
    const Asset<InlineImageSet> images = LoadAsset<InlineImageSet>("text/Test");
    const InlineImageInfo& entry = *images->GetByKey("soft");
    EXPECT_EQ(entry.Image, LoadAsset<Sprite>("ui/icons/gold"));
    // Drawn at 20 with a matching size of 10, the image doubles. The box keeps the exact size and
    // starts at height 0, on the baseline, while the advance drops the fraction of the width and
    // adds the offset of 2 unscaled.
    const Vec2 size = entry.Image->Size() * 2.0f;
    EXPECT_EQ(entry.BoxAt(20), (Rect{{0, 0}, size}));
    EXPECT_EQ(entry.AdvanceAt(20), std::trunc(size.x) + 2);
}

} // namespace
} // namespace vusk::Vorlan
