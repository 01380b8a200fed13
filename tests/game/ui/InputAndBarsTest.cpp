/*
 * Covers three layers that decide what the player can see and touch. A table pins how each bar
 * layout turns into flags, the input tests follow the set of blocking reasons through to the event
 * system, and the last tests drive the bars and the raid controls through remote dungeons and raid
 * events.
 */
#include "engine/Global.h"
#include "engine/input/EventSystem.h"
#include "game/pvp/PVPRaidUI.h"
#include "game/raids/Audit.h"
#include "game/raids/RaidManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/PopupTest.h"
#include "game/ui/UIState.h"
#include "game/ui/UserInterfaceManager.h"
#include "support/EngineTest.h"

#include <gmock/gmock.h>

namespace vusk::game {
namespace {

using Flags = UIStateFlags;
using Block = InputBlockFlags;

// The numbers are sums of bits: both bars give 303 = 47 + 256, and the wallet with the bottom bar
// gives 271 = 15 + 256. DontChange and ShowNoBars both give 0, so the flags alone cannot tell them
// apart. The bare values 12 and -1 must give 0 too.
TEST(UIStateTest, EachLayoutShowsItsPartsOfTheBars) {
    const std::vector<std::pair<UIState, int>> table{
        {UIState::DontChange, 0},
        {UIState::ShowOnlyTopBar, 47},
        {UIState::ShowOnlyBottomBar, 256},
        {UIState::ShowBothBars, 303},
        {UIState::ShowNoBars, 0},
        {UIState::ShowOnlyTopBarWallet, 15},
        {UIState::ShowTopWalletAndBottomBar, 271},
        {UIState::ShowTopCurrencyAndBottomBar, 275},
        {UIState::ShowOnlyTopBarCurrency, 19},
        {UIState::ShowOnlyTopBarCurrencyNoInteract, 1},
        {UIState::ShowTopCurrencyAndBottomBarNoInteract, 257},
        {UIState::ShowTopCurrencyNoWheel, 259},
        {static_cast<UIState>(12), 0},
        {static_cast<UIState>(-1), 0},
    };
    for (const auto& [state, flags] : table) {
        EXPECT_EQ(static_cast<int>(ToFlags(state)), flags) << static_cast<int>(state);
    }
}

class InputTest : public test::EngineTest {
protected:
    // Reads the global event system, to show that the manager's state really reaches it.
    bool EventsOn() const { return engine::Global<engine::EventSystem>().IsEnabled(); }

    InputManager& m_input = engine::Node::Create("Input").AddComponent<InputManager>();
};

TEST_F(InputTest, InputComesBackOnlyWhenTheLastReasonGoes) {
    m_input.DisableSystem(Block::PopupLoading);
    m_input.DisableSystem(Block::EnvironmentScroll);
    m_input.EnableSystem(Block::PopupLoading);
    EXPECT_FALSE(m_input.IsEnabled());
    EXPECT_FALSE(EventsOn());
    m_input.EnableSystem(Block::EnvironmentScroll);
    EXPECT_TRUE(m_input.IsEnabled());
    EXPECT_TRUE(EventsOn());
    // Releasing a reason that was never taken must change nothing.
    m_input.EnableSystem(Block::RaidResults);
    EXPECT_TRUE(m_input.IsEnabled());
}

TEST_F(InputTest, WhileTheExitQuestionForcesInputOnNoOtherReleaseSwitchesItOff) {
    m_input.DisableSystem(Block::PopupLoading);
    m_input.DisableSystem(Block::ExitConfirmation);
    // Forcing switches input on but keeps the reasons: both flags are still recorded afterwards.
    m_input.ForceEnabled();
    EXPECT_TRUE(m_input.IsEnabled());
    EXPECT_EQ(m_input.DisabledFlags(), Block::PopupLoading | Block::ExitConfirmation);

    m_input.EnableSystem(Block::PopupLoading);
    EXPECT_TRUE(m_input.IsEnabled());
    // A new reason still wins over the force. Once it is released, only the question's flag is
    // left and input returns without a second ForceEnabled.
    m_input.DisableSystem(Block::RaidResults);
    EXPECT_FALSE(m_input.IsEnabled());
    m_input.EnableSystem(Block::RaidResults);
    EXPECT_TRUE(EventsOn());
    m_input.EnableSystem(Block::ExitConfirmation);
    EXPECT_TRUE(m_input.IsEnabled());
    EXPECT_EQ(m_input.DisabledFlags(), Block::None);
}

TEST_F(InputTest, ARemoteDungeonHidesTheBarsUnlessForced) {
    auto& bars = engine::Node::Create("Bars").AddComponent<UserInterfaceManager>();
    bars.SetUIState(ToFlags(UIState::ShowBothBars));
    bars.SetInRemoteDungeon(true);
    EXPECT_EQ(bars.CurrentFlags(), Flags::None);
    // Asked again from inside the remote dungeon, to show that the request itself is refused and
    // not just that entering cleared the bars.
    bars.SetUIState(ToFlags(UIState::ShowBothBars));
    EXPECT_EQ(bars.CurrentFlags(), Flags::None);
    bars.ForceSetUIState(ToFlags(UIState::ShowBothBars));
    EXPECT_EQ(bars.CurrentFlags(), ToFlags(UIState::ShowBothBars));
    bars.SetInRemoteDungeon(false);
    // Differs from the forced layout, so the check can pass only if plain requests are obeyed
    // again.
    bars.SetUIState(Flags::BottomBar);
    EXPECT_EQ(bars.CurrentFlags(), Flags::BottomBar);
}

using RaidControlsTest = PopupTest;

TEST_F(RaidControlsTest, AnAuditLeavesTheAttackControlsHiddenAndTheEndOfAnyRaidHidesThem) {
    // The types are registered before Spawn, which builds components from their names in the text.
    m_engine->Types().Add<PVPRaidUI, RaidManager>();
    Create();
    auto& raids = engine::Node::Create("Raids", m_managers).AddComponent<RaidManager>();
    engine::Node& screen = Spawn("UserInterfaceManager: {raidUI: Hud}\nchildren: {Hud: {PVPRaidUI: {}}}");
    auto& bars = *screen.GetComponent<UserInterfaceManager>();
    auto& hud = *screen.GetComponentInChildren<PVPRaidUI>();
    bars.Initialise();

    Audit audit;
    // The controls start out active and an audit leaves them so. After the clean-up has hidden
    // them, a second audit does not bring them back: an audit never shows or hides them by
    // starting.
    raids.OnRaidStarted.Raise(audit);
    EXPECT_TRUE(hud.GetNode().IsActiveSelf());
    raids.OnRaidCleanUp.Raise(audit);
    EXPECT_FALSE(hud.GetNode().IsActiveSelf());
    raids.OnRaidStarted.Raise(audit);
    EXPECT_FALSE(hud.GetNode().IsActiveSelf());
    bars.Shutdown();
}

} // namespace
} // namespace vusk::game
