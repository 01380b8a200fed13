#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidTest.h"
#include "game/raids/RaidViewManager.h"

namespace vusk::game {
namespace {

/// The raid's views in charge of the clips, with no dungeon on screen: every raider's view is hidden and has no
/// figure, so the views and their manager must play every blow themselves.
class RaidViewTest : public RaidTest {
protected:
    RaidViewTest() { m_views = &engine::Node::Create("RaidViews", &m_managers).AddComponent<RaidViewManager>(); }

    /// Raid frames, with the views as the only thing that reports blows.
    void Watch(double seconds) {
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            m_raids->UpdateTime(STEP);
            Frames();
        }
    }

    RaidViewManager* m_views = nullptr;
};

TEST_F(RaidViewTest, AnUnwatchedAuditIsFoughtToTheSameEndAsOneDrivenByItsClips) {
    BootWithRooms(4);
    Gold().Add(1000, EconomyTracking::Context::Debug);
    Place("rare_troll", 0, 5);
    Place("rare_troll", 1, 5);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    std::vector<Raid::State> states;
    m_raids->OnAuditEnded.Add(this, [&states](Audit& audit) { states.push_back(audit.CurrentState()); });

    Watch(3);
    const auto views = m_views->AttackerViews();
    ASSERT_EQ(views.size(), m_raids->GetCurrentAudit()->Party()->AliveRaiders().size());
    for (RaidAttacker* view : views) {
        EXPECT_FALSE(view->GetNode().IsActive()) << "no location is shown, so no raider is";
        EXPECT_EQ(view->Figure(), nullptr);
    }

    Watch(90);
    EXPECT_THAT(states, testing::ElementsAre(Raid::State::Complete)) << "the monsters' blows landed unseen";
    EXPECT_EQ(Gold().Value(), 1001);
    EXPECT_FALSE(m_raids->IsInRaid());
    EXPECT_TRUE(m_views->AttackerViews().empty()) << "the views went with their party";
}

TEST_F(RaidViewTest, AHeroOnAShownFloorWearsItsFigureAndItsHealthOnlyWhileHurt) {
    BootWithRooms(4);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Watch(STEP * 2);
    RaidAttacker* view = m_views->AttackerViews().at(0);
    Raider* raider = view->ShownRaider();
    ASSERT_NE(raider, nullptr);

    engine::Node& floor = engine::Node::Create("Floor", &m_managers);
    view->Place(&floor);
    ASSERT_NE(view->Figure(), nullptr) << "every hero has a look";
    engine::Node* gauge = view->GetNode().Find("RaiderHealth");
    ASSERT_NE(gauge, nullptr);
    struct Case {
        int health;
        bool shown;
    };
    for (const Case& c : {Case{raider->MaxHealth(), false}, Case{raider->MaxHealth() / 2, true}, Case{0, false}}) {
        raider->SetHealth(c.health);
        view->Follow(STEP);
        EXPECT_EQ(gauge->IsActive(), c.shown) << c.health << " of " << raider->MaxHealth();
    }

    view->Place(nullptr);
    EXPECT_EQ(view->Figure(), nullptr) << "a hidden hero lets go of its figure";
    Frames();
    EXPECT_EQ(view->GetNode().Find("RaiderHealth"), nullptr);
}

} // namespace
} // namespace vusk::game
