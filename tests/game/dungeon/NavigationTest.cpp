/*
 * Checks the navigation between locations without starting the whole game: the arrow towards an
 * audit, the trophy icons, the name plate and the sweep that hides a change of location. The bar's
 * tests spawn only the children they need and call the bar directly. The sweep's test spawns the
 * real template and steps time through both halves of its animation, because a request is treated
 * differently in each half.
 */
#include "engine/animation/Animator.h"
#include "game/dungeon/navigation/EnvironmentTransitionAnimator.h"
#include "game/dungeon/navigation/NavigationBar.h"
#include "game/economy/ProgressionTest.h"
#include "game/ui/widgets/ZVKButton.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"

namespace vusk::game {
namespace {

using Arrow = NavigationBar::Arrow;

class NavigationTest : public ProgressionTest {
protected:
    NavigationTest() {
        Vorlan::Localisation::Initialise();
        Boot();
    }
};

TEST_F(NavigationTest, AnAuditIsPointedAtTheShorterWayRoundAndATiePointsLeft) {
    struct Case {
        int shown, audited, count;
        Arrow way;
    };
    // The way wraps round at the ends. From 1 to 3 of 5 is two steps right against three left, so
    // Right. From 4 to 0 of 5 is one step right over the end. From 2 to 0 of 4 is two steps either
    // way, and the tie goes Left.
    for (const Case& c : {Case{1, 3, 5, Arrow::Right}, Case{2, 0, 4, Arrow::Left}, Case{4, 0, 5, Arrow::Right},
                          Case{0, 4, 5, Arrow::Left}, Case{3, 1, 5, Arrow::Left}}) {
        EXPECT_EQ(NavigationBar::ShorterWay(c.shown, c.audited, c.count), c.way)
            << c.shown << " to " << c.audited << " of " << c.count;
    }
}

TEST_F(NavigationTest, TheTrophyIconsShowTheLowestRarity) {
    engine::Node& node = Spawn(R"(
NavigationBar: {silverIcon: Silver, goldIcon: Gold, platinumIcon: Platinum}
children: {Silver: {}, Gold: {}, Platinum: {}}
)");
    auto& bar = *node.GetComponent<NavigationBar>();
    const auto shown = [&] {
        return std::vector<bool>{node.Find("Silver")->IsActiveSelf(), node.Find("Gold")->IsActiveSelf(),
                                 node.Find("Platinum")->IsActiveSelf()};
    };
    // Bronze has no icon of its own, so all three stay hidden. At a higher rarity just the
    // matching icon shows, not the lesser ones with it.
    bar.RefreshTrophyUI(CurrencyGeneratorRarity::Bronze);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, false}));
    bar.RefreshTrophyUI(CurrencyGeneratorRarity::Gold);
    EXPECT_EQ(shown(), std::vector<bool>({false, true, false}));
    bar.RefreshTrophyUI(CurrencyGeneratorRarity::Platinum);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, true}));
    // The trophy belongs to location 3, which is not the one shown, so the icons must stay as the
    // last refresh left them.
    bar.HandleTrophyEarned(3, CurrencyGeneratorRarity::Silver, CurrencyGeneratorRarity::Bronze);
    EXPECT_EQ(shown(), std::vector<bool>({false, false, true})) << "another location's trophy";
}

TEST_F(NavigationTest, TheNamePlateNamesTheShownLocation) {
    engine::Node& node = Spawn(R"(
NavigationBar: {environmentName: Name, navigationUnknownName: Unknown, navigationLeftButton: ~}
children: {Name: {from: text/Title, LocaliseText: {}}, Unknown: {}}
)");
    // The left button is given as null, so initialising has to cope with a bar that lacks it.
    node.GetComponent<NavigationBar>()->Initialise();
    EXPECT_EQ(node.Find("Name")->GetComponent<Vorlan::LocaliseText>()->Key(), "LOCATION_0_NAME_NUMBERED");
    EXPECT_FALSE(node.Find("Unknown")->IsActiveSelf());
    node.GetComponent<NavigationBar>()->Shutdown();
}

TEST_F(NavigationTest, ARequestInTheSecondHalfLeavesTheArrowsAlive) {
    engine::Node& node = Spawn("{from: dungeon/ui/LocationTransition}");
    EXPECT_FALSE(node.IsActiveSelf()) << "idle until asked";
    EnvironmentTransitionAnimator& transition = *EnvironmentTransitionAnimator::Instance();
    const engine::Animator& animator = *node.GetComponent<engine::Animator>();

    // The animator's states are named against the requests: TransitionRight plays Left01 and
    // Left02, and TransitionLeft plays Right01.
    transition.TransitionRight();
    transition.TransitionLeft();
    Frames();
    EXPECT_TRUE(transition.IsTransitioning());
    EXPECT_EQ(animator.CurrentState().name, "Left01") << "the second request of the first half is ignored";

    RunFor(0.3);
    EXPECT_EQ(animator.CurrentState().name, "Left02");
    EXPECT_FALSE(transition.IsTransitioning()) << "the location has changed";
    // The second half is still playing, yet the location has already changed, so this request
    // raises the flag again. The flag must fall when the animation ends, or the arrows would wait
    // for a sweep that never comes.
    transition.TransitionLeft();
    EXPECT_TRUE(transition.IsTransitioning());

    RunFor(0.3);
    EXPECT_FALSE(node.IsActiveSelf());
    EXPECT_FALSE(transition.IsTransitioning()) << "the request that came too late is dropped";

    transition.TransitionLeft();
    Frames();
    EXPECT_EQ(animator.CurrentState().name, "Right01") << "and the next one is taken";
    // Long enough for both halves, each of which was over within 0.3 seconds above.
    RunFor(0.6);
    EXPECT_FALSE(node.IsActiveSelf());
    EXPECT_FALSE(transition.IsTransitioning());
}

} // namespace
} // namespace vusk::game
