/*
 * Builds a top bar and a bottom bar from inline layout text and checks which nodes stay active,
 * and in what sorting order, after a change of state. The bottom bar tests share a fixture whose
 * constructor shows the layout and keeps pointers to the node and the bar, so their bodies begin
 * with Dungeon already the current state.
 */
#include "../widgets/WidgetTest.h"
#include "engine/canvas/Canvas.h"
#include "game/economy/supercharger/views/IVIDisplay.h"
#include "game/ui/bars/BottomBar.h"
#include "game/ui/bars/BottomBarButton.h"
#include "game/ui/bars/TopBar.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

class BarsTest : public WidgetTest {};

TEST_F(BarsTest, TheTopBarShowsWhatTheLayoutAsksFor) {
    engine::Node& node = Show(R"(
TopBar: {walletContainer: Wallet, darkenator: Strip, superChargerDisplay: Wheel, limitedTimeOfferContainer: Offers,
         settingsButton: Settings, poisonCurrency: Poison}
children: {Wallet: {}, Strip: {}, Wheel: {IVIDisplay: {content: Content}, children: {Content: {}}}, Offers: {}, Settings: {}, Poison: {}}
)");
    auto& bar = Get<TopBar>(node);
    // The nodes are looked up afresh on each call, so one helper serves after every SetState. For
    // the wheel it reads the node that the display names as its content, not the wheel's own node.
    const auto shown = [&] {
        std::vector<bool> shown;
        for (const char* part : {"Wallet", "Strip", "Wheel/Content", "Offers", "Settings", "Poison"}) {
            shown.push_back(node.Find(part)->IsActiveSelf());
        }
        return shown;
    };
    bar.SetState(ToFlags(UIState::ShowBothBars));
    EXPECT_THAT(shown(), ElementsAre(true, true, true, true, true, true));
    EXPECT_TRUE(bar.OnGameScreen());

    bar.SetState(ToFlags(UIState::ShowTopCurrencyAndBottomBar));
    EXPECT_THAT(shown(), ElementsAre(true, true, true, false, true, true)) << "an idle wheel calls to action";
    EXPECT_FALSE(bar.OnGameScreen());

    // Flags can also be combined by hand: here the wallet and the strip stay, and the other four
    // parts go off.
    bar.SetState(UIStateFlags::Currency | UIStateFlags::NoPoison);
    EXPECT_THAT(shown(), ElementsAre(true, true, false, false, false, false));
}

class BottomBarTest : public BarsTest {
protected:
    BottomBarTest() {
        // The anchor gives all three buttons the same canvas order, 41, and the same two looks.
        // The PVP entry points at the node called Raids, so that button is found by its node name
        // and not by its key.
        m_node = &Show(R"(
BottomBar: {contentParent: Content, buttonsMap: {Dungeon: Content/Dungeon, Store: Content/Store, PVP: Content/Raids}}
children:
  Content:
    children:
      Dungeon: &button {Canvas: {overrideSorting: true, order: 41}, BottomBarButton: {normalLook: Normal, selectedLook: Selected}, children: {Normal: {}, Selected: {}}}
      Store: *button
      Raids: *button
)");
        m_bar = &Get<BottomBar>(*m_node);
    }

    const BottomBarButton& Button(std::string_view name) const {
        return Get<BottomBarButton>(*m_node, "Content/" + std::string(name));
    }

    engine::Node* m_node = nullptr;
    BottomBar* m_bar = nullptr;
};

TEST_F(BottomBarTest, TheHighlightedButtonStandsInFront) {
    EXPECT_EQ(m_bar->CurrentState(), BottomBar::State::Dungeon);
    EXPECT_TRUE(Button("Dungeon").IsInFront());
    m_bar->SetState(BottomBar::State::Store);
    EXPECT_FALSE(Button("Dungeon").IsInFront());
    EXPECT_TRUE(Button("Store").IsInFront());
    // The highlight adds 2 to the order from the layout, 41 + 2 = 43, and the button that loses it
    // must come back to exactly 41.
    EXPECT_EQ(Get<engine::Canvas>(*m_node, "Content/Store").SortingOrder(), 43);
    EXPECT_EQ(Get<engine::Canvas>(*m_node, "Content/Dungeon").SortingOrder(), 41);
    EXPECT_TRUE(m_node->Find("Content/Store/Selected")->IsActiveSelf());
    EXPECT_FALSE(m_node->Find("Content/Store/Normal")->IsActiveSelf());
}

TEST_F(BottomBarTest, WhileOneButtonIsHeldTheOthersAreIgnored) {
    m_bar->OnStorePressed(true);
    m_bar->OnRaidsPressed(true);
    m_bar->OnRaidsPressed(false);
    EXPECT_EQ(m_bar->HeldState(), BottomBar::State::Store);
    EXPECT_EQ(m_bar->LastPressed(), BottomBar::State::Store);

    m_bar->OnStorePressed(false);
    EXPECT_EQ(m_bar->HeldState(), BottomBar::State::Invalid);
    // The Raids press was ignored while Store was held, so this click has no press of its own and
    // the state stays at Dungeon.
    m_bar->OnRaidsClicked();
    EXPECT_EQ(m_bar->CurrentState(), BottomBar::State::Dungeon) << "a click counts only where its press began";
}

TEST_F(BottomBarTest, ShowingSwitchesTheContent) {
    m_bar->Show(false);
    EXPECT_FALSE(m_node->Find("Content")->IsActiveSelf());
    m_bar->Show(true);
    EXPECT_TRUE(m_node->Find("Content")->IsActiveSelf());
}

} // namespace
} // namespace vusk::game
