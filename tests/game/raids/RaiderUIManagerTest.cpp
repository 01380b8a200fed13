/*
 * Borrows health and charge displays for raid views and checks what they show and how they are
 * ordered. The fixture instantiates the manager's template and initialises it; MakeView then
 * supplies bare views at chosen positions. AttachUI lends a display from the pool of the view's
 * kind and DetachUI returns it, while TrackAll reorders the heroes' displays and moves them to
 * their heroes. The remaining tests set values on a borrowed display directly and read its nodes,
 * images and animator triggers.
 */
#include "game/raids/RaiderUIManager.h"
#include "engine/animation/Animator.h"
#include "engine/canvas/Image.h"
#include "engine/scene/Instantiate.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidTest.h"
#include "game/raids/RaidTrap.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {
namespace {

class RaiderUIManagerTest : public RaidTest {
protected:
    RaiderUIManagerTest() {
        m_displays = engine::Instantiate(engine::LoadTemplate("raids/RaiderUIManager"), &m_managers)
                         .GetComponent<RaiderUIManager>();
        m_displays->Initialise();
    }

    // The view has no character bound to it: a display is lent to the view itself, so its type and
    // position are enough here.
    template <class View>
    View& MakeView(const char* name, engine::Vec3 position) {
        engine::Node& node = engine::Node::Create(name, &m_managers);
        node.SetLocalPosition(position);
        return node.AddComponent<View>();
    }

    RaiderUIManager* m_displays = nullptr;
};

TEST_F(RaiderUIManagerTest, DisplaysAreLentByKindAndComeBackToTheirOwnPool) {
    auto& hero = MakeView<RaidAttacker>("Hero", {});
    auto& monster = MakeView<RaidDefender>("Monster", {});
    auto& trap = MakeView<RaidTrap>("Trap", {});

    RaiderUI* heroDisplay = m_displays->AttachUI(hero);
    RaiderUI* monsterDisplay = m_displays->AttachUI(monster);
    ASSERT_NE(heroDisplay, nullptr);
    ASSERT_NE(monsterDisplay, nullptr);
    // The cast picks the overload for characters, which has no display for a trap and returns
    // null. The call below, with the view's own type, picks the overload that lends a TrapUI.
    EXPECT_EQ(m_displays->AttachUI(static_cast<RaidCharacter&>(trap)), nullptr)
        << "a trap has a display of another kind";
    TrapUI* trapDisplay = m_displays->AttachUI(trap);
    ASSERT_NE(trapDisplay, nullptr);
    EXPECT_EQ(trapDisplay->Target(), &trap);
    EXPECT_EQ(heroDisplay->Target(), &hero);
    EXPECT_THAT(m_displays->TrackedDisplays(), testing::ElementsAre(heroDisplay)) << "only heroes move";
    EXPECT_NE(heroDisplay->Health()->GetNode().Find("Green/Fill"), nullptr);

    // Given back, each display is lent again for its own kind only, with the bar it was first given.
    RaiderHealthUI* heroBar = heroDisplay->Health();
    m_displays->DetachUI(monsterDisplay, monster);
    m_displays->DetachUI(heroDisplay, hero);
    EXPECT_TRUE(m_displays->TrackedDisplays().empty());
    // Both returned displays are free at this point, so a pool shared by heroes and monsters could
    // hand out the wrong one.
    auto& nextHero = MakeView<RaidAttacker>("NextHero", {});
    RaiderUI* again = m_displays->AttachUI(nextHero);
    EXPECT_EQ(again, heroDisplay);
    EXPECT_EQ(again->Health(), heroBar);
    EXPECT_EQ(m_displays->AttachUI(monster), monsterDisplay);
}

TEST_F(RaiderUIManagerTest, ATrapsDisplayCountsItsChargesFillsWithTheNextAndGreysWhileBusy) {
    auto& view = MakeView<RaidTrap>("Trap", {});
    TrapHealthUI* display = m_displays->AttachUI(view)->Health();
    ASSERT_NE(display, nullptr);
    // Reads the node's own switch and not that of its parents, so it tells which half the display
    // itself turned on.
    const auto shown = [display](const char* path) { return display->GetNode().Find(path)->IsActiveSelf(); };
    const auto count = [display](const char* path) {
        return std::string(display->GetNode().Find(path)->GetComponent<Vorlan::SmartText>()->GetText());
    };
    auto* fill = display->GetNode().Find("Normal/Recharge/Fill")->GetComponent<engine::Image>();
    EXPECT_EQ(count("Normal/Count"), "1") << "lent afresh, it shows one full charge";

    display->SetCharges(2, 3);
    display->SetRechargeCooldown(0.4F);
    EXPECT_EQ(count("Normal/Count"), "2");
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.4F) << "a charge is on its way";
    // The wait of 0.4 set above is not reset by the caller: reaching the maximum must empty the
    // bar by itself.
    display->SetCharges(3, 3);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0) << "none is, when it is full";

    display->SetState(TrapHealthUI::State::Disabled);
    EXPECT_FALSE(shown("Normal"));
    EXPECT_TRUE(shown("Disabled"));
    // The greyed half has a text of its own, which must hold the 3 that was set while the normal
    // half was showing.
    EXPECT_EQ(count("Disabled/Count"), "3");
    EXPECT_FALSE(display->GetComponent<HitArea>()->IsEnabled()) << "a greyed count takes no taps";
    display->SetState(TrapHealthUI::State::Hidden);
    EXPECT_FALSE(shown("Normal"));
    EXPECT_FALSE(shown("Disabled"));
    EXPECT_FALSE(display->GetComponent<HitArea>()->IsEnabled()) << "nor a hidden one";
    display->SetState(TrapHealthUI::State::Normal);
    EXPECT_TRUE(display->GetComponent<HitArea>()->IsEnabled());

    int pressed = 0;
    display->OnPressed.Add(this, [&pressed] { ++pressed; });
    display->Press();
    EXPECT_EQ(pressed, 1);
}

TEST_F(RaiderUIManagerTest, ATrapsCountPopsOnlyWhenItChangesAndItsBarFlashesOnlyForAChargeOnItsWay) {
    auto& view = MakeView<RaidTrap>("Trap", {});
    TrapHealthUI* display = m_displays->AttachUI(view)->Health();
    auto* animator = display->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    // Reads the trigger and clears it. No frame runs here to consume triggers, so without the
    // reset one pop would still be seen by the next check.
    const auto fired = [animator](const char* trigger) {
        const bool set = animator->GetBool(engine::AnimatorId(trigger));
        animator->ResetTrigger(engine::AnimatorId(trigger));
        return set;
    };
    const auto count = [display](const char* path) {
        return std::string(display->GetNode().Find(path)->GetComponent<Vorlan::SmartText>()->GetText());
    };
    // A freshly lent display shows 1, so 3 counts as a change.
    display->SetCharges(3, 3);
    EXPECT_TRUE(fired("Bounce")) << "a new count pops";
    display->SetCharges(3, 3);
    EXPECT_FALSE(fired("Bounce")) << "the same count again does not";

    display->SetRechargeCooldown(0.5F);
    display->SetRechargeCooldown(1);
    EXPECT_FALSE(fired("Refill")) << "a full trap has no charge on its way";

    // A new maximum alone is kept without a pop, and counts for the next wait.
    display->SetCharges(3, 4);
    EXPECT_FALSE(fired("Bounce"));
    // Moves the wait away from the 1 that was set while the trap was full. Without this step the 1
    // below would be an unchanged wait and would not fire.
    display->SetRechargeCooldown(0.5F);
    EXPECT_FALSE(fired("Refill")) << "only a whole wait ahead marks a new charge";
    // With 3 charges of 4 there is now one on its way, and the jump from 0.5 to 1 marks its start.
    display->SetRechargeCooldown(1);
    EXPECT_TRUE(fired("Refill"));
    display->SetRechargeCooldown(1);
    EXPECT_FALSE(fired("Refill")) << "an unchanged wait is nothing new";

    display->SetState(TrapHealthUI::State::Disabled);
    display->SetCharges(2, 4);
    EXPECT_FALSE(fired("Bounce")) << "a greyed count changes without a pop";
    EXPECT_EQ(count("Disabled/Count"), "2");
}

TEST_F(RaiderUIManagerTest, TheBarTurnsRedBelowAQuarter) {
    auto& hero = MakeView<RaidAttacker>("Hero", {});
    RaiderHealthUI* bar = m_displays->AttachUI(hero)->Health();
    engine::Node* green = bar->GetNode().Find("Green");
    engine::Node* red = bar->GetNode().Find("Red");
    struct Case {
        float ratio;
        bool green;
    };
    // The limit itself is still green: 0.25 is, 0.2499 is not.
    for (const Case& c : {Case{1, true}, Case{0.25f, true}, Case{0.2499f, false}, Case{0, false}}) {
        bar->SetValue(c.ratio);
        EXPECT_EQ(green->IsActiveSelf(), c.green) << c.ratio;
        EXPECT_EQ(red->IsActiveSelf(), !c.green) << c.ratio;
        // Checked for the green cases too: the hidden red bar keeps up with the value, so it has
        // the right length as soon as it is switched on.
        EXPECT_FLOAT_EQ(red->Find("Fill")->GetComponent<engine::Image>()->FillAmount(), c.ratio);
    }
}

TEST_F(RaiderUIManagerTest, TheNearestHeroesBarIsDrawnOverTheOthersAndTheLeftmostAtOneDepth) {
    // Attached in the reverse of the expected order, so that a list left in order of attachment
    // fails.
    auto& back = MakeView<RaidAttacker>("Back", {0, 0, 2});
    auto& right = MakeView<RaidAttacker>("Right", {50, 0, 0});
    auto& left = MakeView<RaidAttacker>("Left", {-50, 0, 0});
    RaiderUI* backDisplay = m_displays->AttachUI(back);
    RaiderUI* rightDisplay = m_displays->AttachUI(right);
    RaiderUI* leftDisplay = m_displays->AttachUI(left);
    // Sibling indices can be compared only under one parent.
    ASSERT_EQ(leftDisplay->GetNode().Parent(), rightDisplay->GetNode().Parent());

    m_displays->TrackAll();
    // Depth decides first, and the smaller z is nearer: 0 comes before 2. At equal depth the
    // smaller x comes first, so -50 precedes 50.
    EXPECT_THAT(m_displays->TrackedDisplays(), testing::ElementsAre(leftDisplay, rightDisplay, backDisplay));
    EXPECT_GT(leftDisplay->GetNode().SiblingIndex(), rightDisplay->GetNode().SiblingIndex())
        << "the first in order is the last child, drawn over its siblings";
    EXPECT_GT(rightDisplay->GetNode().SiblingIndex(), backDisplay->GetNode().SiblingIndex());
    EXPECT_FLOAT_EQ(leftDisplay->GetNode().Position().x, -50) << "each follows its hero";
}

} // namespace
} // namespace vusk::game
