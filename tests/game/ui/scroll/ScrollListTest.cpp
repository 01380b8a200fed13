/*
 * Tests the reuse of a few row nodes for a long list, mostly with rows of 100 in a window of
 * 400x600. Tests move the content directly, by jumps or with pointer events, and let frames pass
 * so that the layout can reassign its rows. They then compare two views: RowNumbers tells which
 * element each row was last given, and ShownRows which numbers can be read on screen. These
 * differ, since rows are also kept outside the window.
 */
#include "ScrollTest.h"
#include "engine/canvas/CanvasSystem.h"
#include "engine/canvas/widgets/Scrollbar.h"
#include "game/ui/widgets/ZVKButton.h"

#include <set>

namespace vusk::game {
namespace {

using engine::Vec2;
using testing::ElementsAreArray;

using ScrollListTest = ScrollTest;

/// The elements that the rows were last given.
std::set<int> Given(const RowNumbers& numbers) {
    // A set drops duplicates, so two rows holding the same element would leave it smaller than the
    // Span it is compared with.
    std::set<int> given;
    for (const auto& [row, index] : numbers.given) {
        given.insert(index);
    }
    return given;
}

std::set<int> Span(int first, int last) {
    std::set<int> span;
    for (int index = first; index <= last; ++index) {
        span.insert(index);
    }
    return span;
}

TEST_F(ScrollListTest, TheContentIsAsLongAsTheWholeList) {
    struct Case {
        int elements;
        const char* settings;
        float length;
    };
    // A hundred rows with 99 gaps of 10 make 10,000 + 990 = 10,990, and the same sum for no
    // elements gives -10. Padding of 8 and 16 adds 24 to ten rows, hence 1024.
    for (const Case& list : {Case{100, "spacing: 10", 10990}, Case{0, "spacing: 10", -10}, Case{5, "lanes: 2", 200},
                             Case{10, "padding: [0, 8, 0, 16]", 1024}}) {
        SCOPED_TRACE(list.settings);
        EXPECT_EQ(ShowList(list.elements, 4, list.settings).Rect().Size().y, list.length);
    }
}

TEST_F(ScrollListTest, TheRowsCoverTheWindowFromTwoRowsAboveIt) {
    ShowList(100, 8);
    // At 350 the window begins in row 3, so the rows start at 1. At 1000 row 9 ends exactly on the
    // window's edge and still counts as its first, so they start at 7.
    for (const auto [scrolled, first] : {std::pair{250.0f, 0}, {350.0f, 1}, {1000.0f, 7}}) {
        SCOPED_TRACE(scrolled);
        m_list->Rect().SetAnchoredPosition({0, scrolled});
        Frames(2);
        EXPECT_EQ(Given(*m_numbers), Span(first, first + 7));
    }

    // A sideways list keeps no rows in reserve before its window.
    ShowList(100, 8, {}, engine::HORIZONTAL);
    // Content moves left as a list scrolls sideways, hence the minus. Row 3 is the first in the
    // window and also the first one given.
    m_list->Rect().SetAnchoredPosition({-350, 0});
    Frames(2);
    EXPECT_EQ(Given(*m_numbers), Span(3, 10));
}

TEST_F(ScrollListTest, AMinimalLayoutOnlyMovesItsRowsDownTheList) {
    // This layout leaves the size of the rows alone, so they have to bring their own height of
    // 100.
    ShowList(100, 10, "minimalLayout: true", engine::VERTICAL, "anchor: TopLeft, pivot: [0, 1], size: [300, 100]");
    for (const float scrolled : {0.0f, 250.0f, 1000.0f}) {
        SCOPED_TRACE(scrolled);
        m_list->Rect().SetAnchoredPosition({0, scrolled});
        Frames(2);
        EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(scrolled, 100)));
    }
    // A full layout would have stretched the row to the window's 400.
    EXPECT_EQ(m_list->GetNode().Child(0).GetComponent<engine::RectTransform>()->Size(), (Vec2{300, 100}));
}

TEST_F(ScrollListTest, AScrollRefillsOnlyTheRowsThatMovedToTheOtherEnd) {
    ShowList(100, 10);
    const int fills = m_numbers->fills;
    m_list->Rect().SetAnchoredPosition({0, 10});
    Frames(2);
    // After 10 the first row is still partly in view, so no row changes its element.
    EXPECT_EQ(m_numbers->fills, fills);

    m_list->Rect().SetAnchoredPosition({0, 500});
    Frames(2);
    // At 500 the rows begin at element 2, so just the two that held 0 and 1 move to the other end
    // and become 10 and 11.
    EXPECT_EQ(m_numbers->fills, fills + 2);
    EXPECT_EQ(Given(*m_numbers), Span(2, 11));
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(500, 100)));
}

TEST_F(ScrollListTest, TenThousandRowsDragCoastSpringAndFollowTheWheelWithTenChildren) {
    ShowList(10000, 10);
    const engine::Node& content = m_list->GetNode();
    EXPECT_EQ(m_list->Rect().Size().y, 1'000'000);
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(0, 10000)));

    // Hold crosses the drag threshold before it moves these 250, so the content follows by 250 and
    // not by 270.
    Hold(UP * 250, 5);
    EXPECT_NEAR(Scrolled(), 250, 0.01);
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(Scrolled(), 10000)));

    // A coast moves rows and fills them again, and lays nothing out anew.
    const std::int64_t layouts = engine::Global<engine::CanvasSystem>().LayoutCount();
    LetGo();
    RunFor(0.5);
    EXPECT_GT(m_scroll->Velocity().y, 0);
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(Scrolled(), 10000)));
    EXPECT_EQ(engine::Global<engine::CanvasSystem>().LayoutCount(), layouts);
    RunFor(8);
    EXPECT_EQ(m_scroll->Velocity(), Vec2{});
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(Scrolled(), 10000)));

    const float before = Scrolled();
    Wheel({0, -30});
    Frames();
    // Thirty notches at the fixture's scrollSensitivity of 100 make 3000.
    EXPECT_NEAR(Scrolled(), before + 3000, 0.1);
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(Scrolled(), 10000)));

    // At the far end the list gives like a rubber band and springs back onto its last rows.
    m_scroll->SetVerticalNormalizedPosition(0);
    Frames(2);
    // The end is 1,000,000 - 600. Floats of this size lie 0.0625 apart, so the tolerance cannot be
    // much finer than 0.1.
    EXPECT_NEAR(Scrolled(), 999'400, 0.1);
    Hold(UP * 300);
    EXPECT_GT(Scrolled(), 999'450);
    LetGo();
    RunFor(1);
    EXPECT_NEAR(Scrolled(), 999'400, 0.1);
    EXPECT_THAT(ShownRows(), ElementsAreArray(RowsAt(999'400, 10000)));
    EXPECT_EQ(ShownRows().back(), 9999);

    EXPECT_EQ(content.ChildCount(), 10);
    EXPECT_EQ(m_numbers->given.size(), 10U);
}

TEST_F(ScrollListTest, JumpingCentresAnElementOrGoesToTheEnd) {
    ShowList(10000, 10);
    m_list->JumpToIndex(5000);
    // Centring leaves (600 - 100) / 2 = 250 above the row. The content moves at once, whereas the
    // rows need the frames that follow.
    EXPECT_NEAR(Scrolled(), 5000 * 100 - 250, 0.1);
    Frames(2);
    const auto shown = ShownRows();
    ASSERT_EQ(shown.size(), 7U);
    // The window runs from 499,750 to 500,350 and so cuts rows 4997 and 5003 in half; 5000 is the
    // fourth of the seven.
    EXPECT_EQ(shown[3], 5000);

    m_list->JumpToIndex(9999);
    Frames(2);
    // Centring the last row would need 999,650, so the jump stops at the end of the content; a
    // jump to 0 stops at the start in the same way.
    EXPECT_NEAR(Scrolled(), 999'400, 0.1);
    EXPECT_EQ(ShownRows().back(), 9999);

    m_list->JumpToIndex(0);
    Frames(2);
    EXPECT_EQ(Scrolled(), 0);
    EXPECT_EQ(ShownRows().front(), 0);
}

TEST_F(ScrollListTest, ASidewaysJumpMovesTheContentLeft) {
    ShowList(100, 8, {}, engine::HORIZONTAL);
    m_list->JumpToIndex(50);
    Frames(2);
    // The window is 400 wide, so (400 - 100) / 2 = 150 stays free before the row.
    EXPECT_NEAR(m_list->Rect().AnchoredPosition().x, -(50 * 100 - 150), 0.01);
    // The map runs from row to element, so the row that now holds element 50 has to be searched
    // for by value.
    const auto fifty = std::ranges::find(m_numbers->given, 50, [](const auto& entry) { return entry.second; });
    ASSERT_NE(fifty, m_numbers->given.end());
    EXPECT_NEAR(engine::ScreenRectOf(*fifty->first)->Centre().x, CENTRE.x, 0.01);
}

TEST_F(ScrollListTest, ASpareRowOfAShortListIsPutOutOfSight) {
    ShowList(3, 8);
    EXPECT_THAT(ShownRows(), ElementsAreArray({0, 1, 2}));
    // The spare rows are handed 3 to 7 as well, past the end of the list. A populator must
    // therefore cope with such an index, as RowNumbers does by writing nothing.
    EXPECT_EQ(Given(*m_numbers), Span(0, 7));
    const engine::Node& content = m_list->GetNode();
    EXPECT_FALSE(engine::ScreenRectOf(content.Child(5)));

    // More elements bring the spare rows back.
    m_numbers->count = 6;
    m_list->SetElementCount(6);
    Frames(2);
    EXPECT_THAT(ShownRows(), ElementsAreArray({0, 1, 2, 3, 4, 5}));
}

TEST_F(ScrollListTest, TheKitsListShowsItsBarOnlyWhileThereIsMoreToSee) {
    std::string yaml = "from: ui/kit/ScrollList\nRowNumbers: {}\nchildren:\n  Viewport/Content:\n"
                       "    ScrollRectContentLayout: {populator: /}\n    children:\n";
    for (int row = 0; row < 11; ++row) {
        yaml += "      Row" + std::to_string(row) + ": {Rect: {}, children: {Label: {Text: {text: ''}}}}\n";
    }
    engine::Node& list = Show(yaml);
    auto& scroll = Get<SproingyScrollRect>(list);
    auto& layout = Get<ScrollRectContentLayout>(list, "Viewport/Content");
    const float width = scroll.GetRect().Size().x;

    for (const auto [elements, shown] : {std::pair{3, false}, {1000, true}}) {
        SCOPED_TRACE(elements);
        Get<RowNumbers>(list).count = elements;
        layout.SetElementCount(elements);
        // The content grows in one frame's layout, the bar shows in the next and the window narrows then.
        Frames(3);
        EXPECT_EQ(scroll.VerticalScrollbar()->GetNode().IsActiveSelf(), shown);
        // The bar takes 20 from the window when it shows, and the rows must narrow with it.
        EXPECT_EQ(scroll.ViewRect().Size().x, shown ? width - 20 : width);
        EXPECT_EQ(layout.GetNode().Child(0).GetComponent<engine::RectTransform>()->Size().x,
                  scroll.ViewRect().Size().x);
    }
    layout.Repopulate();
    Wheel({0, -1});
    EXPECT_NEAR(layout.Rect().AnchoredPosition().y, 60, 0.01);
}

TEST_F(ScrollListTest, ADragThatBeginsOnARowsButtonScrollsTheListAndClicksNothing) {
    std::string yaml = "from: ui/kit/ScrollList\nchildren:\n  Viewport/Content:\n"
                       "    ScrollRectContentLayout: {elementSize: 104, elementCount: 1000}\n"
                       "    children:\n";
    for (int row = 0; row < 10; ++row) {
        yaml += "      Row" + std::to_string(row) + ": {from: ui/kit/ListRow}\n";
    }
    engine::Node& list = Show(yaml);
    int clicks = 0;
    for (ZVKButton* button : list.GetComponentsInChildren<ZVKButton>()) {
        button->OnClick.Add(this, [&clicks](engine::Vec3) { ++clicks; });
    }
    const engine::Node& firstButton = *list.Find("Viewport/Content/Row1/Button");
    // Throws if the button cannot be tapped, which ends the test before any pointer event is sent.
    const Vec2 onButton = engine::TapPointOf(firstButton).value();

    Press(onButton);
    Send(engine::PointerMoved{onButton + UP * 20});
    Send(engine::PointerMoved{onButton + UP * 220});
    Release(onButton + UP * 220);
    // The first 20 only pass the drag threshold, so about 200 of the 220 scroll the list.
    EXPECT_GT(Get<ScrollRectContentLayout>(list, "Viewport/Content").Rect().AnchoredPosition().y, 190);
    EXPECT_EQ(clicks, 0);

    Frames(60);
    // The button has moved with its row, so its tap point is asked for anew. The click proves that
    // the drag suppressed only its own press.
    Tap(engine::TapPointOf(firstButton).value());
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace vusk::game
