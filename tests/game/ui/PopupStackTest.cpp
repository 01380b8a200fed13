/*
 * Checks the order of the popup stack, the single section beneath it, and what follows from both:
 * sorting orders, hooks and events, bars, the dungeon's camera and the loading overlay. Tests call
 * Open when the load should be over, and ShowPopup alone when they look at the state while it
 * runs. TakeLog is called before a step whose lines matter, since the log check compares the whole
 * list.
 */
#include "engine/render/Camera.h"
#include "game/pvp/PVPHubPopupNew.h"
#include "game/ui/PopupTest.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using enum PopupType;
using Result = SceneTransitionManager::ShowPopupResult;
using Back = SceneTransitionManager::BackPressedResult;

using PopupStackTest = PopupTest;

TEST_F(PopupStackTest, PopupsStackInOrderAndEachHearsWhenItLosesAndRegainsTheTop) {
    Create();
    EXPECT_EQ(Open(Prestige), Result::Shown);
    EXPECT_EQ(Open(Mission), Result::Shown);
    EXPECT_EQ(Open(Settings), Result::Shown);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A", "B", "C"));
    // The new view is focused, announced and loaded before the one beneath hears that it lost the
    // top, so for a moment both count themselves as focused.
    EXPECT_THAT(TakeLog(), ElementsAre("A focused", "shown Prestige", "A loaded",               //
                                       "B focused", "shown Mission", "B loaded", "A unfocused", //
                                       "C focused", "shown Settings", "C loaded", "B unfocused"));
    Popup* c = m_scenes->CurrentPopup();
    // Each of these popups sorts 100 above the one beneath, B at 200 and C at 300. CloudConflict
    // goes 10000 above C instead, to 10300.
    EXPECT_EQ(Order(m_scenes->PreviousPopup()), 200);
    EXPECT_EQ(Order(c), 300);
    EXPECT_EQ(m_scenes->CurrentPopupType(), Settings);
    EXPECT_EQ(Open(CloudConflict), Result::Shown);
    EXPECT_EQ(Order(m_scenes->CurrentPopup()), 10300);

    // The back key takes the top away at once, without animation, and hands the top to the one below.
    TakeLog();
    EXPECT_EQ(m_scenes->BackPressed(), Back::PopupPopped);
    EXPECT_EQ(m_scenes->BackPressed(), Back::PopupPopped);
    EXPECT_THAT(TakeLog(), ElementsAre("Conflict back", "closed CloudConflict", "C focused", "C regained", //
                                       "C back", "closed Settings", "B focused", "B regained"));
    // Popping takes C off the stack without closing the popup itself, and its scene stays until a
    // frame runs. The pointer must therefore be read before Frames, after which the scene is gone.
    EXPECT_TRUE(c->IsOpen());
    Frames();
    EXPECT_EQ(m_scenes->CurrentPopUpName(), "B");
    EXPECT_FALSE(engine::Scenes::Find("C"));
}

TEST_F(PopupStackTest, ALoadRefusesEveryOtherRequestUntilItIsOver) {
    Create();
    // ShowPopup without frames leaves the load pending, and until it ends input is off and both
    // another request and the back key are turned down.
    EXPECT_EQ(m_scenes->ShowPopup(Prestige), Result::Shown);
    EXPECT_TRUE(m_scenes->IsLoadInProgress());
    EXPECT_FALSE(Input().IsEnabled());
    EXPECT_EQ(m_scenes->ShowPopup(Mission), Result::FailedToShow);
    EXPECT_EQ(m_scenes->BackPressed(), Back::NotHandled);
    Frames(2);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
    EXPECT_TRUE(Input().IsEnabled());

    // The view on top is there already; one lower in the stack cannot be opened a second time.
    EXPECT_EQ(m_scenes->ShowPopup(Prestige), Result::Shown);
    EXPECT_FALSE(m_scenes->IsLoadInProgress());
    Open(Mission);
    EXPECT_EQ(m_scenes->ShowPopup(Prestige), Result::FailedToShow);
    // Neither ThankYou nor Debug has a record in this setup, so there is nothing to load for them.
    EXPECT_EQ(m_scenes->ShowPopup(ThankYou), Result::FailedToShow);
    EXPECT_EQ(m_scenes->ShowPopup(Debug), Result::FailedToShow);
    Frames(2);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A", "B"));
}

TEST_F(PopupStackTest, ASectionClosesEveryPopupAndTheSectionBeforeIt) {
    Create();
    Open(Store);
    Open(Prestige);
    Open(Mission);
    TakeLog();
    int overlay = 0;
    // The count is 1 while the section loads and must come back to 0; an event that is missed or
    // sent twice would leave another number.
    m_scenes->OnPreLoadSection.Add(this, [&] { overlay++; });
    m_scenes->OnPostLoadSection.Add(this, [&] { overlay--; });

    m_scenes->ShowPopup(PvPHub);
    EXPECT_TRUE(m_scenes->IsSwitchingSection());
    EXPECT_EQ(overlay, 1);
    // Everything old is gone before the new section has loaded, from the top down and the section
    // last. No view is focused on the way, though each popup that closes uncovers another.
    EXPECT_THAT(TakeLog(), ElementsAre("closed Mission", "closed Prestige", "exited Store"));
    Frames(2);
    EXPECT_THAT(TakeLog(), ElementsAre("Hub focused", "entered PvPHub"));
    EXPECT_EQ(overlay, 0);
    EXPECT_FALSE(m_scenes->IsSwitchingSection());
    EXPECT_EQ(m_scenes->CurrentPopupOrSectionType(), PvPHub);
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());
}

TEST_F(PopupStackTest, TheBackKeyClosesPopupsThenTheSectionThenLeavesTheRestToItsCaller) {
    // This replaces the plain Shop, so it must come before the section is opened. Its view now
    // answers the back key with true.
    Write("scenes/test/Shop.yaml", "Canvas: {}\nLoggingPopup: {takesBack: true}\n");
    Create();
    Open(Store);
    Open(Prestige);
    TakeLog();
    EXPECT_EQ(m_scenes->BackPressed(), Back::PopupPopped);
    EXPECT_THAT(TakeLog(), ElementsAre("A back", "closed Prestige", "Shop focused", "Shop regained"));
    // As the view took the key for itself, the manager leaves the section open, and the test has
    // to close it by hand. The log then holds one back line and one exit.
    EXPECT_EQ(m_scenes->BackPressed(), Back::ConsumedByCustomHandler);
    m_scenes->CurrentSection()->Close();
    EXPECT_THAT(TakeLog(), ElementsAre("Shop back", "exited Store"));
    EXPECT_EQ(m_scenes->BackPressed(), Back::NotHandled);

    Open(PvPHub);
    TakeLog();
    // Hub declines the key, so here the manager closes the section itself.
    EXPECT_EQ(m_scenes->BackPressed(), Back::SectionExited);
    EXPECT_THAT(TakeLog(), ElementsAre("Hub back", "exited PvPHub"));
}

TEST_F(PopupStackTest, ShowOrHideTogglesTheViewAndReturnsToTheDungeon) {
    Create();
    using Toggle = SceneTransitionManager::ShowOrHidePopupResult;
    EXPECT_EQ(m_scenes->ShowOrHidePopup(Store), Toggle::Shown);
    // The toggle only starts the load; the section is there to be covered or hidden once these
    // frames have run.
    Frames(2);
    Open(Prestige);
    TakeLog();
    // The popup over the section goes, and the dungeon counts as entered though the section stays.
    EXPECT_EQ(m_scenes->ShowOrHidePopup(Prestige), Toggle::Hidden);
    EXPECT_THAT(TakeLog(), ElementsAre("A back", "closed Prestige", "Shop focused", "Shop regained", "entered None"));
    EXPECT_EQ(m_scenes->ShowOrHidePopup(Store), Toggle::Hidden);
    EXPECT_THAT(TakeLog(), ElementsAre("Shop back", "exited Store", "entered None"));
    EXPECT_EQ(m_scenes->ShowOrHidePopup(ThankYou), Toggle::FailedToShow);
}

TEST_F(PopupStackTest, ClosingByTypeClosesThatPopupAndThoseAboveIt) {
    Create();
    Open(Prestige);
    Open(Mission);
    Open(Settings);
    // Mission stands in the middle, so Settings above it goes too and only A is left. The second
    // round closes Mission as the top.
    m_scenes->ClosePopupOrSection(Mission);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
    EXPECT_EQ(m_scenes->CurrentPopUpName(), "A");
    Open(Mission);
    m_scenes->ClosePopupOrSection(Mission);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
    // Neither open nor a section: nothing closes.
    m_scenes->ClosePopupOrSection(Settings);
    m_scenes->ClosePopupOrSection(Store);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A"));
    m_scenes->CloseEverything();
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());
    EXPECT_EQ(m_scenes->CurrentPopupType(), None);
}

TEST_F(PopupStackTest, TheBarsFollowTheTopViewAndSkipThoseThatKeepThem) {
    Create();
    Open(Store);
    EXPECT_EQ(Bars(), ToFlags(UIState::ShowTopCurrencyAndBottomBar));
    Open(Mission);
    EXPECT_EQ(Bars(), UIStateFlags::None);
    Open(Settings);
    // C is recorded as DontChange, so the flags that B set stay in force while C is on top.
    EXPECT_EQ(Bars(), UIStateFlags::None);
    m_scenes->PopPopup();
    m_scenes->PopPopup();
    EXPECT_EQ(Bars(), ToFlags(UIState::ShowTopCurrencyAndBottomBar));
    m_scenes->CloseSection();
    // With no view left, the bars return to showing both.
    EXPECT_EQ(Bars(), ToFlags(UIState::ShowBothBars));
}

// The dungeon is drawn again only once no view that covers it is left, whichever of them goes first.
TEST_F(PopupStackTest, TheDungeonShowsAgainOnlyWhenNoOpaqueViewIsLeft) {
    Write("scenes/test/E.yaml", "Canvas: {}\nLoggingPopup: {}\n");
    Write("scenes/test/Lair.yaml", "Canvas: {}\nLoggingPopup: {}\n");
    // The extra records are pasted into the lists in Create, so their indentation must match the
    // records there.
    Create("        - {name: E, type: NotEnoughGold, isOpaque: true}\n",
           "        - {name: Lair, type: EventHub, isOpaque: true}\n");
    // The registry names Eye as the environment camera, so whether Eye is enabled tells if the
    // dungeon is drawn.
    const engine::Camera& dungeon =
        *Spawn("children:\n  Eye: {Camera: {}}\n  Registry: {Cameras: {environmentCamera: ../Eye}}\n")
             .Find("Eye")
             ->GetComponent<engine::Camera>();

    // Two opaque popups: the top one goes first, and then the lower one from under the top.
    for (const bool fromUnder : {false, true}) {
        Open(NotEnoughGems);
        Open(NotEnoughGold);
        EXPECT_FALSE(dungeon.IsEnabled());
        if (fromUnder) {
            // NotEnoughGems lies beneath NotEnoughGold, so this closes the lower popup while the
            // top one stays, where PopPopup does the reverse. Either way one opaque view is left
            // and the camera must stay off.
            m_scenes->PreviousPopup()->CloseNow();
        } else {
            m_scenes->PopPopup();
        }
        EXPECT_EQ(m_scenes->PopupStack().size(), 1U);
        EXPECT_FALSE(dungeon.IsEnabled()) << "the opaque popup left covers the dungeon, from under: " << fromUnder;
        m_scenes->PopPopup();
        EXPECT_TRUE(dungeon.IsEnabled());
        // A popped scene is unloaded only as a frame runs, so the round ends with one before the
        // same scenes are opened again.
        Frames();
    }

    // An opaque section under an opaque popup, and the popup over the section when the section goes first.
    Open(EventHub);
    Open(NotEnoughGems);
    m_scenes->PopPopup();
    EXPECT_FALSE(dungeon.IsEnabled()) << "the opaque section covers the dungeon";
    Open(NotEnoughGems);
    // The section goes from beneath the popup, which stays open and still covers the dungeon by
    // itself.
    m_scenes->CloseSection();
    EXPECT_FALSE(dungeon.IsEnabled()) << "the opaque popup covers the dungeon";
    m_scenes->PopPopup();
    EXPECT_TRUE(dungeon.IsEnabled());
}

TEST_F(PopupStackTest, TheTypedLookupFindsThePopupOrElseTheSection) {
    Create();
    Open(Store);
    EXPECT_EQ(m_scenes->GetCurrentPopup<LoggingPopup>(), m_scenes->CurrentSection());
    Open(Prestige);
    EXPECT_EQ(m_scenes->GetCurrentPopup<LoggingPopup>(), m_scenes->CurrentPopup());
    // Both open views are of another class, so the lookup gives null instead of a view of the
    // wrong type.
    EXPECT_FALSE(m_scenes->GetCurrentPopup<PVPHubPopupNew>());
}

TEST_F(PopupStackTest, TheOverlayCoversOnlyTheLoadOfASection) {
    Create();
    engine::Node& overlay = Spawn("SceneTransitionAnimator: {}");
    Frames();
    EXPECT_FALSE(overlay.IsActiveSelf());
    // ShowPopup is used rather than Open, whose frames would finish the load before the overlay
    // could be seen.
    m_scenes->ShowPopup(Store);
    EXPECT_TRUE(overlay.IsActiveSelf());
    Frames(2);
    EXPECT_FALSE(overlay.IsActiveSelf());
    Open(Prestige);
    EXPECT_FALSE(overlay.IsActiveSelf());
}

TEST_F(PopupStackTest, AScreenChangeEmptiesTheStackAndTheDebugMenuStaysOutOfIt) {
    Write("scenes/test/Menu.yaml", "Canvas: {}\nLoggingPopup: {}\n");
    Write("scenes/test/Other.yaml", "Canvas: {}\n");
    Create();
    Open(Prestige);
    Open(Mission);
#if VUSK_DEBUG_TOOLS
    m_scenes->ShowDebugMenu({.name = "Menu", .type = Debug});
    Frames(2);
    EXPECT_THAT(m_scenes->PopupStack(), ElementsAre("A", "B"));
    // B, the top of the stack, sorts at 200, and the debug menu comes just above it.
    EXPECT_EQ(Order(m_scenes->GetDebugMenuPopup()), 201);
#endif
    // Without the debug tools this runs with no menu open; B must be the top in both cases.
    m_scenes->CloseDebugMenu();
    EXPECT_EQ(m_scenes->CurrentPopUpName(), "B");

    TakeLog();
    EXPECT_TRUE(m_scenes->ChangeToScreen("Other", false));
    // No frame has run since the first call, so that change is still under way and a second one is
    // refused.
    EXPECT_FALSE(m_scenes->ChangeToScreen("Other", false));
    Frames(2);
    EXPECT_EQ(m_scenes->CurrentScreenName(), "Other");
    EXPECT_THAT(m_scenes->PopupStack(), IsEmpty());
    EXPECT_EQ(m_scenes->CurrentPopupType(), None);
    // The popups are closed from the top down, and A is not focused in between although Mission
    // goes first.
    EXPECT_THAT(TakeLog(), ElementsAre("closed Mission", "closed Prestige"));
    EXPECT_FALSE(engine::Scenes::Find("A"));
}

} // namespace
} // namespace vusk::game
