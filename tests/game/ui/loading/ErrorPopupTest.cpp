/*
 * Opens the error popup on a popup stack and checks which buttons its options show, how a retry is
 * recorded and what a new Populate resets. SetUp opens the popup and fetches it, each test
 * populates it before clicking, and time has to run after a click before the stack is empty.
 */
#include "game/dungeon/hitareas/HitArea.h"
#include "game/ui/PopupTest.h"
#include "game/ui/loading/GenericErrorPopup.h"
#include "game/ui/widgets/ZVKButton.h"

namespace vusk::game {
namespace {

using Options = GenericErrorPopup::Options;

/// The game's own error popup, opened on the stack with no game scene behind it, as during the boot.
class ErrorPopupTest : public PopupTest {
protected:
    void SetUp() override {
        Create("        - {name: ErrorMessage, type: ErrorMessage, sorting: InfrontUiFrame}");
        Open(PopupType::ErrorMessage);
        m_popup = m_scenes->GetCurrentPopup<GenericErrorPopup>();
        // A failed ASSERT in SetUp keeps the test body from running, so the bodies can use m_popup
        // without checking it.
        ASSERT_TRUE(m_popup);
    }

    engine::Node& Button(std::string_view name) const {
        // The result of Find is dereferenced directly, so the name must be that of a node under
        // Panel/Buttons.
        return *m_popup->GetNode().Find("Panel/Buttons/" + std::string(name));
    }

    GenericErrorPopup* m_popup = nullptr;
};

TEST_F(ErrorPopupTest, EachChoiceShowsItsButtons) {
    // The first row spells out std::tuple, which fixes the type for the braced rows after it. One
    // popup goes through all three rows, so Populate must also undo the row before: Retry hides
    // the Back button that Continue showed.
    for (const auto& [options, back, retry] : {std::tuple{Options::Continue, true, false},
                                               {Options::Retry, false, true},
                                               {Options::BackRetry, true, true}}) {
        m_popup->Populate("ERROR", "OFFLINE_POPUP_MESSAGE", options);
        EXPECT_EQ(Button("Back").IsActiveSelf(), back) << ToString(options);
        EXPECT_EQ(Button("Retry").IsActiveSelf(), retry) << ToString(options);
    }
    // The loop ended on BackRetry, where the button reads as back. With Continue the same node
    // carries another key.
    EXPECT_EQ(Button("Back").GetComponent<ZVKButton>()->LocalisationKey(), "BUTTON_BACK");
    m_popup->Populate("OFFLINE_HEADER", "OFFLINE_POPUP_MESSAGE", Options::Continue);
    EXPECT_EQ(Button("Back").GetComponent<ZVKButton>()->LocalisationKey(), "CONTINUE");
}

TEST_F(ErrorPopupTest, ARetryIsAnsweredOnceAndTheAnswerOutlivesThePopup) {
    m_popup->Populate("ERROR", "OFFLINE_POPUP_MESSAGE", Options::Retry);
    EXPECT_FALSE(m_popup->RetryConfirmed());
    // Pinned before the click, because the answer is read after the popup has left the stack and
    // m_popup is a plain pointer that keeps nothing alive.
    const engine::Pin<GenericErrorPopup> answer = m_popup;
    m_popup->RetryClicked();
    EXPECT_FALSE(Button("Retry").GetComponent<HitArea>()->IsEnabled()) << "a second tap cannot reach it";
    RunFor(0.5);
    EXPECT_EQ(m_scenes->CurrentPopupType(), PopupType::None);
    EXPECT_TRUE(answer->RetryConfirmed());
}

TEST_F(ErrorPopupTest, GoingBackIsNoRetryAndAFreshPopulateForgetsAnEarlierOne) {
    m_popup->Populate("ERROR", "OFFLINE_POPUP_MESSAGE", Options::BackRetry);
    // Sets the answer by hand without closing the popup, so that the next Populate meets an
    // earlier true and has to clear it.
    m_popup->SetRetryConfirmed(true);
    m_popup->Populate("ERROR", "OFFLINE_POPUP_MESSAGE", Options::BackRetry);
    EXPECT_FALSE(m_popup->RetryConfirmed());
    EXPECT_TRUE(Button("Retry").GetComponent<HitArea>()->IsEnabled());
    const engine::Pin<GenericErrorPopup> answer = m_popup;
    m_popup->BackClicked();
    RunFor(0.5);
    EXPECT_EQ(m_scenes->CurrentPopupType(), PopupType::None);
    EXPECT_FALSE(answer->RetryConfirmed());
}

} // namespace
} // namespace vusk::game
