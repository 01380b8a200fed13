/*
 * Checks two ways of covering the screen while something is pending. The full-screen darkenator
 * keeps flags for the flows that hold it, and its node, darkening and spinner are read back after
 * each show or hide. The darkenator for server requests is configured once through Initialise, and
 * then Show and Hide switch its content node.
 */
#include "../widgets/WidgetTest.h"
#include "game/ui/loading/FullScreenDarkenator.h"
#include "game/ui/loading/UiServerRequestDarkenator.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

class DarkenatorTest : public WidgetTest {
protected:
    DarkenatorTest() {
        engine::Node& node =
            Show("{FullScreenDarkenator: {darkenatorContainer: Dark, spinnerContainer: Spinner}, children: {Dark: {}, "
                 "Spinner: {}}}");
        m_node = &node;
        m_darkenator = &Get<FullScreenDarkenator>(node);
        // Initialise leaves the manager node and both containers inactive, which is the state the
        // tests start from.
        m_darkenator->Initialise();
    }

    /// Whether the manager, the darkening and the spinner show.
    std::vector<bool> Shown() const {
        // IsActiveSelf reads the node's own switch, so the three results are told apart even when
        // the manager node is off.
        return {m_node->IsActiveSelf(), m_node->Find("Dark")->IsActiveSelf(), m_node->Find("Spinner")->IsActiveSelf()};
    }

    engine::Node* m_node = nullptr;
    FullScreenDarkenator* m_darkenator = nullptr;
};

TEST_F(DarkenatorTest, OverlappingFlowsKeepTheScreenDarkUntilTheLastHasGone) {
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
    m_darkenator->ShowDarkenator(DarkenatorFlag::PurchaseManager);
    m_darkenator->ShowDarkenator(DarkenatorFlag::AdvertisingManager);
    m_darkenator->ShowSpinner(DarkenatorFlag::AdvertisingManager);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));

    m_darkenator->HideDarkenator(DarkenatorFlag::PurchaseManager);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true));
    // Releasing the last darkening also takes the spinner down, although its own HideSpinner has
    // not come yet. That late call must then change nothing.
    m_darkenator->HideDarkenator(DarkenatorFlag::AdvertisingManager);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
    m_darkenator->HideSpinner(DarkenatorFlag::AdvertisingManager);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));

    // Darkening again for the same reason must not bring the old spinner back with it.
    m_darkenator->ShowDarkenator(DarkenatorFlag::AdvertisingManager);
    EXPECT_THAT(Shown(), ElementsAre(true, true, false));
}

TEST_F(DarkenatorTest, AnAdvertOverAPurchaseLeavesNoSpinnerBehind) {
    m_darkenator->ShowDarkenator(DarkenatorFlag::AdvertisingManager);
    m_darkenator->ShowSpinner(DarkenatorFlag::AdvertisingManager);
    m_darkenator->ShowDarkenator(DarkenatorFlag::PurchaseManager);
    m_darkenator->HideDarkenator(DarkenatorFlag::AdvertisingManager);
    // Both advert calls have now been made, yet the spinner stays because the purchase still holds
    // the darkening. It goes when that last reason is released, and no flag may remain.
    m_darkenator->HideSpinner(DarkenatorFlag::AdvertisingManager);
    EXPECT_THAT(Shown(), ElementsAre(true, true, true)) << "the purchase still holds the screen";

    m_darkenator->HideDarkenator(DarkenatorFlag::PurchaseManager);
    EXPECT_THAT(Shown(), ElementsAre(false, false, false));
    EXPECT_EQ(m_darkenator->HeldReasons(), DarkenatorFlag::None);
}

TEST_F(DarkenatorTest, HidingAReasonThatIsNotHeldChangesNothing) {
    // A spinner can be asked for without darkening: the manager node comes on and the dark
    // container stays off.
    m_darkenator->ShowSpinner(DarkenatorFlag::GenericServerRequest);
    m_darkenator->HideDarkenator(DarkenatorFlag::PurchaseManager);
    EXPECT_THAT(Shown(), ElementsAre(true, false, true));
}

TEST_F(DarkenatorTest, AServerRequestDarkenatorSwitchesItsPartsAndItsContent) {
    engine::Node& node = Show(R"(
UiServerRequestDarkenator: {darkenator: Content/Dark, inputBlocker: Content/Blocker, spinner: Content/Spinner}
children: {Content: {active: false, children: {Dark: {}, Blocker: {}, Spinner: {}}}}
)");
    auto& darkenator = Get<UiServerRequestDarkenator>(node);
    // The one false is the second argument and the one part that stays off is the spinner, so the
    // arguments do not follow the order of the layout keys.
    darkenator.Initialise(true, false, true);
    darkenator.Show();
    const engine::Node& content = *node.Find("Content");
    EXPECT_TRUE(content.IsActive());
    // The extra parentheses keep the commas inside the braces from being read as separators
    // between macro arguments.
    EXPECT_THAT((std::vector{content.Find("Dark")->IsActive(), content.Find("Blocker")->IsActive(),
                             content.Find("Spinner")->IsActive()}),
                ElementsAre(true, true, false));
    darkenator.Hide();
    EXPECT_FALSE(content.IsActive());
}

} // namespace
} // namespace vusk::game
