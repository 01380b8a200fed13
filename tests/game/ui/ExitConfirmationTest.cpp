/*
 * Checks the question that asks whether to leave the game: which input it blocks, which touches it
 * keeps for itself, and which answer reaches the exit flow. Tests open it directly or through
 * StartExitAppFlow, answer it with OnCancel, OnConfirm or BackPressed, then let time run so that
 * it can close. The answer is read through a static call, so it can still be checked when the
 * popup itself has gone.
 */
#include "game/dungeon/hitareas/HitAreaRegistry.h"
#include "game/ui/PopupTest.h"
#include "game/ui/popups/ExitConfirmationPopup.h"

namespace vusk::game {
namespace {

using enum PopupType;
using Block = InputBlockFlags;
using Answer = ExitConfirmationPopup::Result;

class ExitConfirmationTest : public PopupTest {
protected:
    void SetUp() override { Create("        - {name: ExitConfirmation, type: ExitConfirmation}"); }

    // Looks at the current popup only, so it no longer finds the question once another popup lies
    // on top.
    ExitConfirmationPopup* Question() const { return m_scenes->GetCurrentPopup<ExitConfirmationPopup>(); }
    static std::size_t Overrides() { return HitAreaRegistry::Instance().OverrideHitAreas().size(); }
};

TEST_F(ExitConfirmationTest, WhileItAsksOnlyItsButtonsAnswerAndTheyStillDoWhenOthersLetGoOfInput) {
    Open(ExitConfirmation);
    Frames();
    EXPECT_EQ(Input().DisabledFlags(), Block::ExitConfirmation);
    EXPECT_TRUE(Input().IsEnabled());
    EXPECT_EQ(Overrides(), 2);
    // Another system takes and releases its own block. The question's flag is still set at that
    // point, so input stays on only because the release respects the forced state.
    Input().DisableSystem(Block::RaidResults);
    Input().EnableSystem(Block::RaidResults);
    EXPECT_TRUE(Input().IsEnabled());
}

TEST_F(ExitConfirmationTest, TakenAwayUnaskedItGivesBackInputAndTouches) {
    Open(ExitConfirmation);
    Frames();
    // Nobody answers here: opening the store takes the question away, and its input flag and both
    // hit area overrides must go with it.
    Open(Store);
    Frames();
    EXPECT_EQ(m_scenes->CurrentPopupType(), None);
    EXPECT_EQ(Input().DisabledFlags(), Block::None);
    EXPECT_TRUE(Input().IsEnabled());
    EXPECT_EQ(Overrides(), 0);
}

TEST_F(ExitConfirmationTest, TheTutorialsOverlayHidesWhileItAsks) {
    engine::Node& tutorial =
        Spawn("TutorialViewReferences: {}\nchildren: {Overlay: {Canvas: {}}, Off: {Canvas: {enabled: false}}}");
    auto* overlay = tutorial.Find("Overlay")->GetComponent<engine::Canvas>();
    // This canvas is off before the question comes, so the last check proves that closing restores
    // what was hidden rather than switching every canvas on.
    auto* off = tutorial.Find("Off")->GetComponent<engine::Canvas>();
    Open(ExitConfirmation);
    EXPECT_FALSE(overlay->IsEnabled());
    Question()->OnCancel();
    RunFor(0.3);
    EXPECT_TRUE(overlay->IsEnabled());
    EXPECT_FALSE(off->IsEnabled());
}

TEST_F(ExitConfirmationTest, OnlyAYesLeavesAndAQuickSecondAskingIsHeard) {
    m_scenes->StartExitAppFlow();
    Frames(3);
    EXPECT_EQ(ExitConfirmationPopup::PopupResult(), Answer::None);
    ASSERT_TRUE(Question());
    EXPECT_TRUE(Question()->BackPressed());
    RunFor(0.3);
    EXPECT_EQ(ExitConfirmationPopup::PopupResult(), Answer::Cancel);
    EXPECT_FALSE(m_engine->QuitRequested());

    m_scenes->StartExitAppFlow();
    Frames(3);
    ASSERT_TRUE(Question());
    Question()->OnCancel();
    // Shorter than the 0.3 seconds given elsewhere for closing, so the next asking follows close
    // on the cancel and must still get its own answer.
    RunFor(0.12);
    m_scenes->StartExitAppFlow();
    Frames(3);
    ASSERT_TRUE(Question());
    Question()->OnConfirm();
    // The block is lifted with the answer itself, before any time has run for the closing.
    EXPECT_EQ(Input().DisabledFlags(), Block::None);
    // A second thought while it shrinks away comes too late.
    EXPECT_TRUE(Question()->BackPressed());
    Question()->OnCancel();
    EXPECT_EQ(ExitConfirmationPopup::PopupResult(), Answer::Confirm);
    RunFor(0.3);
    EXPECT_TRUE(m_engine->QuitRequested());
}

TEST_F(ExitConfirmationTest, AnsweredUnderAPopupThatCameUpOverItItGoesAndTheNextQuestionIsHeard) {
    m_scenes->StartExitAppFlow();
    Frames(3);
    ASSERT_TRUE(Question());
    // Held by reference because the settings are about to become the current popup, and the
    // question must be answered from beneath them.
    ExitConfirmationPopup& question = *Question();
    Open(Settings);
    ASSERT_EQ(m_scenes->CurrentPopupType(), Settings);
    question.OnCancel();
    RunFor(0.3);
    EXPECT_THAT(m_scenes->PopupStack(), testing::ElementsAre("C"));
    EXPECT_EQ(ExitConfirmationPopup::PopupResult(), Answer::Cancel);
    EXPECT_EQ(Input().DisabledFlags(), Block::None);
    EXPECT_EQ(Overrides(), 0);

    // Puts away the popup left on the stack, so that the next question starts from an empty one.
    m_scenes->BackPressed();
    Frames(3);
    m_scenes->StartExitAppFlow();
    Frames(3);
    ASSERT_TRUE(Question());
    EXPECT_TRUE(Question()->BackPressed());
    RunFor(0.3);
    EXPECT_THAT(m_scenes->PopupStack(), testing::IsEmpty());

    // A yes under the other popup ends the waiting flow, which leaves the game.
    m_scenes->StartExitAppFlow();
    Frames(3);
    ASSERT_TRUE(Question());
    ExitConfirmationPopup& again = *Question();
    Open(Settings);
    again.OnConfirm();
    RunFor(0.3);
    EXPECT_TRUE(m_engine->QuitRequested());
}

} // namespace
} // namespace vusk::game
