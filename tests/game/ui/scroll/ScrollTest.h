#pragma once

#include "engine/canvas/ScreenReader.h"
#include "engine/canvas/text/Text.h"
#include "game/ui/scroll/ScrollRectContentLayout.h"
#include "game/ui/scroll/ScrollRectContentPopulator.h"
#include "game/ui/scroll/SproingyScrollRect.h"
#include "game/ui/widgets/WidgetTest.h"

#include <string>

namespace vusk::game {

/// Writes its element's number on a row, and remembers which element each row was last given.
class RowNumbers final : public ScrollRectContentPopulator {
public:
    void PopulateChild(engine::Node& child, int index) override {
        ++fills;
        given[&child] = index;
        if (index < count) {
            child.GetComponentInChildren<engine::Text>()->SetText(std::to_string(index));
        }
    }

    int count = 0;
    int fills = 0;
    std::map<const engine::Node*, int> given;
};

/// A window of 400x600 in the middle of the screen, scrolled with real pointer events.
class ScrollTest : public WidgetTest {
protected:
    static constexpr engine::Vec2 UP{0, 1};

    ScrollTest() { m_engine->Types().Add<RowNumbers>(); }

    /// A vertical scroll view onto a content of this height, with some settings of the view, such as
    /// "movementType: Clamped".
    SproingyScrollRect& ShowPanel(float height, std::string_view settings = {}, std::string_view children = {}) {
        engine::Node& node = Show(R"(
Rect: {size: [400, 600]}
Image: {raycastTarget: true}
SproingyScrollRect: {content: Viewport/Content, viewport: Viewport, horizontal: false, )" +
                                  std::string(settings) + R"(}
children:
  Viewport:
    Rect: {anchor: Stretch, pivot: [0, 1]}
    RectMask: {}
    children:
      Content: {Rect: {anchor: StretchTop, pivot: [0, 1], size: [0, )" +
                                  std::to_string(height) + "]}}\n  " + std::string(children) + "\n");
        m_scroll = Get<SproingyScrollRect>(node);
        return *m_scroll;
    }

    /// A list of equal rows of 100 in the same window, filled by RowNumbers, with settings of its layout such as
    /// "spacing: 10".
    ScrollRectContentLayout& ShowList(int elements, int rows, std::string_view settings = {},
                                      int axis = engine::VERTICAL, std::string_view rowRect = {}) {
        std::string yaml = R"(
Rect: {size: [400, 600]}
Image: {raycastTarget: true}
RowNumbers: {}
SproingyScrollRect: {content: Viewport/Content, viewport: Viewport, scrollSensitivity: 100, )";
        yaml += axis == engine::VERTICAL ? "horizontal: false}" : "vertical: false}";
        yaml += R"(
children:
  Viewport:
    Rect: {anchor: Stretch, pivot: [0, 1]}
    RectMask: {}
    children:
      Content:
        Rect: {pivot: [0, 1], anchor: )";
        yaml += axis == engine::VERTICAL ? "StretchTop" : "StretchLeft";
        yaml += "}\n        ScrollRectContentLayout: {populator: /, layoutAxis: " + std::to_string(axis) +
                ", elementCount: " + std::to_string(elements) + ", " + std::string(settings) + "}\n        children:\n";
        for (int row = 0; row < rows; ++row) {
            yaml += "          Row" + std::to_string(row) + ": {Rect: {" + std::string(rowRect) +
                    "}, Image: {raycastTarget: true}, children: {Label: {Text: {text: ''}}}}\n";
        }
        engine::Node& node = Show(yaml);
        m_scroll = Get<SproingyScrollRect>(node);
        m_numbers = Get<RowNumbers>(node);
        m_numbers->count = elements;
        m_list = Get<ScrollRectContentLayout>(node, "Viewport/Content");
        Frames(); // in which the rows are first filled
        return *m_list;
    }

    /// The element numbers that show at least a pixel's height in the window, from the top down.
    std::vector<int> ShownRows() const {
        std::vector<engine::ScreenItem> items;
        for (engine::ScreenItem& item : engine::VisibleTexts()) {
            if (!item.text.empty() && item.area.Height() >= 1 && item.node->IsWithin(m_list->GetNode())) {
                items.push_back(std::move(item));
            }
        }
        std::ranges::sort(items, std::ranges::greater{},
                          [](const engine::ScreenItem& item) { return item.area.max.y; });
        std::vector<int> shown;
        for (const engine::ScreenItem& item : items) {
            shown.push_back(std::stoi(item.text));
        }
        return shown;
    }

    /// What a window of 600 onto rows of 100 shows after it has scrolled so far.
    static std::vector<int> RowsAt(float scrolled, int elements) {
        std::vector<int> rows;
        const int first = std::max(0, static_cast<int>(std::floor((scrolled + 1) / 100)));
        const int last = std::min(elements - 1, static_cast<int>(std::ceil((scrolled + 599) / 100)) - 1);
        for (int row = first; row <= last; ++row) {
            rows.push_back(row);
        }
        return rows;
    }

    /// How far the content has been pushed up.
    float Scrolled() const { return m_scroll->Content()->AnchoredPosition().y; }

    /// Presses, passes the drag threshold, and moves by `distance` from there in as many frames as `steps`.
    void Hold(engine::Vec2 distance, int steps = 1, engine::Vec2 from = CENTRE) {
        Press(from);
        const engine::Vec2 start = from + engine::Vec2{0, distance.y < 0 ? -20.0f : 20.0f};
        Send(engine::PointerMoved{start});
        for (int step = 1; step <= steps; ++step) {
            m_finger = start + distance * (static_cast<float>(step) / static_cast<float>(steps));
            Send(engine::PointerMoved{m_finger});
        }
    }

    void LetGo() { Release(m_finger); }

    void Wheel(engine::Vec2 notches) {
        Send(engine::PointerMoved{CENTRE});
        Send(engine::WheelTurned{notches});
    }

    engine::Ref<SproingyScrollRect> m_scroll;
    engine::Vec2 m_finger;
    engine::Ref<RowNumbers> m_numbers;
    engine::Ref<ScrollRectContentLayout> m_list;
};

} // namespace vusk::game
