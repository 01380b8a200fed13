/*
 * Checks which of six looks a button shows as the pointer moves over it, presses it and lets go,
 * and as code marks it as a call to action or switches it off. The fixture spawns the button once
 * for each test, and Shown reports all six looks, so a look left on by mistake fails the test as
 * well.
 */
#include "game/ui/widgets/UberButton.h"
#include "WidgetTest.h"
#include "engine/canvas/text/Text.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

/// Looks in the order normal, highlighted, pressed, disabled, normal CTA, pressed CTA; no highlighted CTA look.
constexpr const char* BUTTON = R"(
Rect: {size: 100}
Image: {raycastTarget: true}
UberButton: {normalState: N, highlightedState: H, pressedState: P, disabledState: D, normalCTAState: NC, pressedCTAState: PC}
children: {N: {Text: {text: a}}, H: {Text: {text: a}}, P: {Text: {text: a}}, D: {Text: {text: a}}, NC: {Text: {text: a}}, PC: {Text: {text: a}}}
)";

class UberButtonTest : public WidgetTest {
protected:
    // Members are initialised in the order of their declaration, so m_node must stay declared
    // before m_button, which is looked up in it.
    UberButtonTest() : m_node(Show(BUTTON)), m_button(Get<UberButton>(m_node)) {}

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        // The same order as in the template: normal, highlighted, pressed, disabled, normal CTA,
        // pressed CTA.
        for (const char* look : {"N", "H", "P", "D", "NC", "PC"}) {
            shown.push_back(m_node.Find(look)->IsActiveSelf());
        }
        return shown;
    }

    engine::Node& m_node;
    UberButton& m_button;
};

TEST_F(UberButtonTest, EachStateShowsItsLookAndTheCallToActionItsOwn) {
    EXPECT_THAT(Shown(), ElementsAre(true, false, false, false, false, false));
    Send(engine::PointerMoved{CENTRE});
    EXPECT_THAT(Shown(), ElementsAre(false, true, false, false, false, false));
    // The pointer is still over the button, so it is highlighted. As a call to action it has no
    // such look and falls back to the normal CTA one, at once.
    m_button.SetIsCTA(true);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, false, true, false)) << "no highlighted CTA look";
    Press(CENTRE);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, false, false, true));
    Release(CENTRE);
    // Unlike SetIsCTA, the toggle does not redraw, so the CTA look stays after the flag is off.
    m_button.ToggleCTA();
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, false, true, false)) << "toggling waits for the next state";
}

TEST_F(UberButtonTest, AButtonThatCannotBeUsedShowsOnlyItsDisabledLook) {
    // Being disabled wins over the call to action, and neither pointing nor pressing may bring
    // another look back.
    m_button.SetIsCTA(true);
    m_button.SetInteractable(false);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, true, false, false));
    Send(engine::PointerMoved{CENTRE});
    Press(CENTRE);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false, true, false, false));
}

TEST_F(UberButtonTest, TextsGoIntoTheirLooks) {
    // Every look starts with "a", so one that was missed would still show it. The CTA looks take
    // the common text, and only the highlighted one differs.
    m_button.SetText("Buy");
    m_button.SetHighlightText("Sure?");
    std::vector<std::string> texts;
    for (const char* look : {"N", "H", "P", "D", "NC", "PC"}) {
        texts.push_back(Get<engine::Text>(m_node, look).GetText());
    }
    EXPECT_THAT(texts, ElementsAre("Buy", "Sure?", "Buy", "Buy", "Buy", "Buy"));
}

} // namespace
} // namespace vusk::game
