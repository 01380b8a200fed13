/*
 * Steps raids frame by frame and checks that the views of heroes, monsters, traps and shots follow
 * them, shown or hidden. Start boots the tables and initialises the view manager; Watch then
 * advances the raid and the engine together, so a view can react to what the raid has just done.
 * Some tests run a whole audit this way, while others bind a single view to a character and raise
 * that character's events by hand. The last one compares the anchors of the room template with the
 * built-in slot layout that raids use without a scene.
 */
#include "base/Format.h"
#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Instantiate.h"
#include "game/collectables/setups/DefenseSetupManager.h"
#include "game/raids/EnvironmentRaid.h"
#include "game/raids/EnvironmentRaidManager.h"
#include "game/raids/RaidAttacker.h"
#include "game/raids/RaidDefender.h"
#include "game/raids/RaidLocators.h"
#include "game/raids/RaidProjectile.h"
#include "game/raids/RaidSlotLayout.h"
#include "game/raids/RaidTest.h"
#include "game/raids/RaidTrap.h"
#include "game/raids/visuals/CharacterAnimator.h"
#include "game/raids/visuals/ProjectileSpriteOffsetter.h"
#include "game/raids/visuals/ProjectileVisualComponents.h"

namespace vusk::game {
namespace {

/// The raid's views in charge of the clips, with no dungeon on screen: every raider's view is hidden and has no
/// figure, so the views and their manager must play every blow themselves.
class RaidViewTest : public RaidTest {
protected:
    // Creates the component and no more. Tests that follow a raid must call Start first, because
    // the manager is initialised there, after the tables and rooms exist.
    RaidViewTest() { m_views = &engine::Node::Create("RaidViews", &m_managers).AddComponent<EnvironmentRaidManager>(); }

    /// The tables loaded, `rooms` rooms of the first location bought, and the views following the raids.
    void Start(int rooms) {
        BootWithRooms(rooms);
        m_views->Initialise();
    }

    /// Raid frames, with the views as the only thing that reports blows.
    void Watch(double seconds) {
        // Rounded, since a quotient such as 0.3 / STEP may fall just under a whole number and
        // truncation would then lose a frame.
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            m_raids->UpdateTime(STEP);
            Frames();
        }
    }

    EnvironmentRaidManager* m_views = nullptr;
};

TEST_F(RaidViewTest, AnUnwatchedAuditIsFoughtToTheSameEndAsOneDrivenByItsClips) {
    Start(4);
    std::vector<Raid::State> states;
    ASSERT_TRUE(StartHeldAudit(states));

    Watch(3);
    const auto views = m_views->AttackerViews();
    // One view for each living raider, including those still queued outside the first room.
    ASSERT_EQ(views.size(), m_raids->GetCurrentAudit()->Party()->AliveRaiders().size());
    for (RaidAttacker* view : views) {
        // Every hero wears its figure and plays its clips; with no location shown, nothing of it is drawn.
        ASSERT_NE(view->Figure(), nullptr);
        EXPECT_NE(view->Animator(), nullptr);
        EXPECT_NE(view->SoundController(), nullptr) << "every hero is heard";
        const auto sprites = view->GetNode().GetComponentsInChildren<engine::SpriteRenderer>(engine::Search::All);
        // none_of is true for an empty list, so this check is what gives the next one its meaning.
        EXPECT_FALSE(sprites.empty());
        EXPECT_TRUE(std::ranges::none_of(sprites, [](const auto* sprite) { return sprite->IsEnabled(); }));
    }

    Watch(90);
    // The list must hold this one state and nothing else, so an end reported twice fails as well
    // as a lost audit.
    EXPECT_THAT(states, testing::ElementsAre(Raid::State::Complete)) << "the monsters' blows landed unseen";
    EXPECT_EQ(Gold().Value(), 1001);
    EXPECT_FALSE(m_raids->IsInRaid());
    EXPECT_TRUE(m_views->AttackerViews().empty()) << "the views went with their party";
}

TEST_F(RaidViewTest, AHeroesViewShowsAndHidesWithItsLocationAndKeepsItsFigure) {
    Start(4);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Watch(STEP * 2);
    RaidAttacker* view = m_views->AttackerViews().at(0);
    ASSERT_NE(view->ShownRaider(), nullptr);
    EXPECT_EQ(view->ToString(), Format("ATK #{0}", view->ShownRaider()->RaidPartyIndex()));
    const engine::Node* figure = view->Figure();
    ASSERT_NE(figure, nullptr) << "every hero has a look";
    // Searches again on each call, so it also counts sprites that were added or switched on since
    // the last call.
    const auto drawn = [view] {
        const auto sprites = view->GetNode().GetComponentsInChildren<engine::SpriteRenderer>(engine::Search::All);
        return std::ranges::count_if(sprites, [](const auto* sprite) { return sprite->IsEnabled(); });
    };

    m_views->GetEnvironmentRaid(0)->Show(true);
    EXPECT_GT(drawn(), 0);
    m_views->GetEnvironmentRaid(0)->Show(false);
    EXPECT_EQ(drawn(), 0);
    // The same pointer as before the location was shown, so the figure was switched off and on and
    // not built anew.
    EXPECT_EQ(view->Figure(), figure) << "hidden, the hero keeps its figure and its clips";
}

TEST_F(RaidViewTest, AMonstersShotIsFollowedByAViewFromTheStandToItsTargetAndGoesWithIt) {
    Start(4);
    Place("common_mushroom", 0, 5);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    // Shared ownership keeps the shot alive after the raid lets it go, so that its damage can
    // still be read at the end of the test.
    std::shared_ptr<Projectile> shot;
    int removed = 0;
    m_raids->OnProjectileAdded.Add(this, [&](Projectile& added) {
        // The first shot is the one followed; later ones leave the pointer alone.
        if (!shot) {
            shot = std::static_pointer_cast<Projectile>(added.shared_from_this());
        }
    });
    // Compares addresses, which is sound because the test still owns its shot and no later one can
    // take the same address. While no shot is held the pointer is null and matches nothing.
    m_raids->OnProjectileRemoved.Add(this, [&](Projectile& gone) { removed += &gone == shot.get() ? 1 : 0; });

    // Stops in the frame in which the shot appears, so that its flight can be recorded from the
    // start. The limit of 2000 frames ends the loop if no shot is ever fired.
    for (int frame = 0; frame < 2000 && !shot; ++frame) {
        Watch(STEP);
    }
    ASSERT_NE(shot, nullptr) << "the mushroom fires at the first hero in its room";
    const auto views = m_views->ProjectileViews();
    ASSERT_EQ(views.size(), 1U);
    RaidProjectile* view = views.front();
    EXPECT_EQ(view->Projectile(), shot.get());
    // The view exists and is bound to its shot, yet its node stays inactive until the location is
    // shown.
    EXPECT_FALSE(view->GetNode().IsActive()) << "no location is shown";
    ASSERT_NE(view->ProjectileVisuals(), nullptr) << "the spore has a shot's settings";
    // The floors are shared between locations, so a location that goes out of sight takes its shots with it.
    const auto drawn = [view] {
        const auto sprites = view->GetNode().GetComponentsInChildren<engine::SpriteRenderer>(engine::Search::All);
        return std::ranges::count_if(sprites, [](const auto* sprite) { return sprite->IsEnabled(); });
    };
    EXPECT_EQ(drawn(), 0);
    m_views->GetEnvironmentRaid(0)->Show(true);
    EXPECT_GT(drawn(), 0);
    m_views->GetEnvironmentRaid(0)->Show(false);
    EXPECT_EQ(drawn(), 0);
    const auto target = shot->Target();
    ASSERT_NE(target, nullptr);
    std::vector<int> hurts;
    // Hears every wound the target takes from here on, so the single entry expected below also
    // means that nothing else hurt this hero during the flight.
    target->Hurt().Add(this, [&hurts](const DamageInfo& damage) { hurts.push_back(damage.Amount()); });

    // The shot leaves the monster's stand and flies towards the hero, even unseen.
    std::vector<float> positions;
    // The position is taken before the frame runs, so the first entry is where the shot started.
    // The loop ends with the shot's removal, or after 200 entries if it never lands.
    while (removed == 0 && positions.size() < 200) {
        positions.push_back(shot->RoomPosition());
        Watch(STEP);
    }
    ASSERT_GE(positions.size(), 3U) << "a shot takes frames to cross the room";
    // The tolerance leaves room for the little the shot may have moved in the frame that created
    // it. Room positions grow from left to right, so a shot at heroes coming from the left has
    // falling ones.
    EXPECT_NEAR(positions.front(), RaidDefender::StandPosition(), 0.05);
    EXPECT_GT(positions.front(), positions.back());
    EXPECT_EQ(removed, 1);
    EXPECT_TRUE(shot->DamageDealt());
    EXPECT_THAT(hurts, testing::ElementsAre(shot->RolledDamage().Amount())) << "its damage landed once, at the impact";
    Frames();
    EXPECT_TRUE(m_views->ProjectileViews().empty()) << "the view went with its shot";
}

TEST_F(RaidViewTest, AMonstersViewPlaysWhatTheMonsterDoesOnItsOwnFigure) {
    Start(4);
    const auto troll = Place("rare_troll", 0, 5);
    // Bound to the monster without any raid: the test raises the monster's events itself and
    // watches how the figure answers.
    auto& view = engine::Node::Create("Stand", &m_managers).AddComponent<RaidDefender>();
    view.Initialise(troll, nullptr);
    ASSERT_NE(view.Animator(), nullptr) << "the view makes the monster's figure itself";
    // A negative x scale mirrors the figure.
    EXPECT_LT(view.VisualObject()->LocalScale().x, 0) << "it faces the heroes, who come from the left";
    // The pattern uses its one argument twice, so this expects full health.
    EXPECT_EQ(view.ToString(), Format("DEF: {0}/{0}", troll->MaxHealth()));
    // Runs engine frames for the given time and then names the state on layer 0. No raid is
    // stepped here, so changes come from the events raised and from clips running out.
    const auto state = [this, &view](double seconds) {
        for (int frame = 0; frame < std::lround(seconds / STEP); ++frame) {
            Frames();
        }
        return std::string(view.Animator()->Animator()->CurrentState(0).name);
    };
    EXPECT_EQ(state(0.2), "Idle");

    // A second blow asked for while the first still plays is not shown: the clip plays once.
    int blows = 0;
    view.Animator()->AttackCompleted.Add(this, [&blows] { ++blows; });
    troll->Attack.Raise();
    EXPECT_EQ(state(0.1), "Attack");
    // Raised 0.1 seconds into the first clip. Code waiting on AttackCompleted therefore gets one
    // call for the two requests.
    troll->Attack.Raise();
    EXPECT_EQ(state(1.2), "Idle");
    EXPECT_EQ(blows, 1);

    // Frozen by a stun, and thawed back to its feet.
    troll->Stunned.Raise();
    // No frame runs between the event and this check, so the speed has to change inside the event
    // handler. At speed 0 the figure holds the pose it had.
    EXPECT_EQ(view.Animator()->Animator()->Speed(), 0);
    troll->UnStunned.Raise();
    EXPECT_EQ(view.Animator()->Animator()->Speed(), 1);
    EXPECT_EQ(state(0.3), "Idle");

    // A hit during the victory keeps the pose; the exit returns it to idle.
    troll->EnterVictory.Raise();
    EXPECT_TRUE(view.IsInVictory());
    // Either pose is accepted, so the one found is kept and compared with the pose after the hit.
    const std::string pose = state(0.3);
    EXPECT_THAT(pose, testing::AnyOf("Victory", "Retreat")) << "no event run: the monster retreats if it can";
    troll->HealthChanged.Raise();
    EXPECT_EQ(state(0.1), pose);
    troll->ExitVictory.Raise();
    EXPECT_EQ(state(0.3), "Idle");

    troll->Kill();
    // A full second later the figure is still in Death: unlike the attack, this state does not
    // fall back to Idle without a revival.
    EXPECT_EQ(state(1), "Death");
    troll->Revive();
    EXPECT_EQ(state(0.4), "Idle");
}

TEST_F(RaidViewTest, ATrapsViewShowsItsChargesOnlyWhereAndWhileTheyCanBeUsed) {
    Start(4);
    // Makes the limit of charges a plain member, so that the test can change it under a view that
    // is already bound.
    class Capped final : public Trap {
    public:
        using Trap::Trap;
        int MaxCharges() const override { return max; }
        int max = 3;
    };
    const auto trap = std::make_shared<Capped>("trap-slam", 0);
    auto& view = engine::Node::Create("TrapStand", &m_managers).AddComponent<RaidTrap>();
    view.Initialise(trap, nullptr);
    EXPECT_EQ(view.HealthShowStatus(), RaidTrap::DisplayState::Hidden) << "hidden until it is meant to be seen";

    using State = RaidTrap::DisplayState;
    // Passing true is a request, not a guarantee: with a limit of 3 it gives Normal, with a limit
    // of 0 it gives Hidden.
    view.SetHealthShowStatus(true);
    EXPECT_EQ(view.HealthShowStatus(), State::Normal);
    trap->max = 0;
    view.SetHealthShowStatus(true);
    EXPECT_EQ(view.HealthShowStatus(), State::Hidden) << "a trap without charges shows none";
    // The limit is restored before the set-up changes, so that the set-up alone can be the reason
    // for Hidden below.
    trap->max = 3;
    ManagerCollection::Get<DefenseSetupManager>()->ChangeActiveSetupType(DefenseSetupType::OwnPvPDefense);
    view.SetHealthShowStatus(true);
    EXPECT_EQ(view.HealthShowStatus(), State::Hidden) << "not while the player arranges the PvP defence";
    EXPECT_FALSE(view.ShouldShow(0)) << "bound under another set-up";
}

TEST_F(RaidViewTest, AShotsSpritesSortByTheDepthOfTheNodeAboveThem) {
    engine::Node& root = engine::Node::Create("Shot", &m_managers);
    root.SetLocalPosition({0, 0, -2.7f});
    engine::Node& rig = engine::Node::Create("Rig", &root);
    auto& sprite = engine::Node::Create("Sprite", &rig).AddComponent<engine::SpriteRenderer>();
    // Must be set before the offsetter is added, which takes this 5 as its base.
    sprite.SetSortingOrder(5);
    rig.AddComponent<ProjectileSpriteOffsetter>();
    // The depth is cut towards zero: -2.7 gives -2, and 5 + 2 * 10 = 25. Rounding down would give
    // -3 and 35. No frame has run yet, so the offset is applied as the component is added.
    EXPECT_EQ(sprite.SortingOrder(), 25) << "depth -2.7 counts as -2, ten places each";
    root.SetLocalPosition({0, 0, 1.5f});
    Frames();
    // 1.5 is cut to 1, and 5 - 10 = -5. The sum starts from the base of 5 again; carried on from
    // 25 it would come to 15.
    EXPECT_EQ(sprite.SortingOrder(), -5) << "and follows the node when it moves";
}

TEST_F(RaidViewTest, APrestigeDuringAnAuditTakesEveryViewAwayAndLeavesNothingRunning) {
    Start(4);
    Place("rare_troll", 0, 5);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    Watch(6);
    ASSERT_FALSE(m_views->AttackerViews().empty());
    // This pointer is used again after the prestige, which must clear the location's views but
    // leave the location itself standing.
    EnvironmentRaid* location = m_views->GetEnvironmentRaid(0);
    ASSERT_NE(location, nullptr);

    auto prestige = ManagerCollection::Get<PrestigeManager>();
    // The data pass comes before the visual pass, and the raiders' views must be gone once both
    // have returned, before another frame runs.
    prestige->OnPrestigeDataPass.Raise();
    prestige->OnPrestigeVisualPass.Raise();
    EXPECT_TRUE(location->Raiders().empty());
    // Two more seconds of frames give a leftover raid the chance to make a view again, which the
    // checks below would catch.
    Watch(2);
    EXPECT_FALSE(m_raids->IsInRaid());
    EXPECT_TRUE(m_views->AttackerViews().empty()) << "no view came back for the audit that the prestige ended";
    // Goes past the four rooms that were bought; a room without a view answers with null.
    for (int room = 0; room < 8; ++room) {
        EXPECT_EQ(location->DefenderViewAt(room), nullptr);
        EXPECT_EQ(location->TrapViewAt(room), nullptr);
    }
}

TEST_F(RaidViewTest, TheRoomAnchorsGiveRoomUnitsAndTheSlotsOfTheBuiltInLayout) {
    engine::Node& node = engine::Instantiate(engine::LoadTemplate("dungeon/RaidLocators"), &m_managers);
    const auto& locators = *node.GetComponent<RaidLocators>();
    ASSERT_EQ(locators.StartLocator()->LocalPosition().x, -300);
    ASSERT_EQ(locators.EndLocator()->LocalPosition().x, 300);
    struct Case {
        float position;
        bool forRaider;
        float expected;
    };
    // The room is 600 units wide and starts at -300, so 150 gives (150 + 300) / 600 = 0.75. For a
    // raider the same spot is measured from the other end: 1 - 0.75 = 0.25.
    for (const Case& c :
         {Case{0, false, 0.5F}, Case{150, false, 0.75F}, Case{150, true, 0.25F}, Case{-300, false, 0}}) {
        EXPECT_FLOAT_EQ(locators.GetLogicalPosition(c.position, c.forRaider), c.expected) << c.position;
    }
    // A size is only scaled, with no shift by the start: 60 / 600 = 0.1.
    EXPECT_FLOAT_EQ(locators.GetLogicalSize(60), 0.1F);

    // A headless raid stands its raiders where the rooms' anchors would: the same numbers, to the last bit.
    for (int band = 0; band < 3; ++band) {
        for (int slot = 0; slot < RaidLocators::SLOTS_PER_BAND; ++slot) {
            const engine::Node* anchor = locators.GetRaiderLocator(static_cast<Range>(band), slot);
            ASSERT_NE(anchor, nullptr);
            // The built-in slots lie in one flat list, band after band: band 2, slot 1 is entry 2
            // * 3 + 1 = 7. The comparison is exact, so a rounding difference between the two
            // sources would fail.
            EXPECT_EQ(locators.GetLogicalPosition(anchor->LocalPosition().x, false),
                      RaidSlotLayout::DEFAULT_SLOTS[static_cast<std::size_t>(band * 3 + slot)])
                << band << "/" << slot;
        }
    }
    // A slot number may run past its own band: 2 * 3 + 2 and 0 * 3 + 8 both name entry 8. Entry 9
    // and entry -1 lie outside the list and give null.
    EXPECT_EQ(locators.GetRaiderLocator(Range::LongRanged, 2), locators.GetRaiderLocator(Range::Melee, 8));
    EXPECT_EQ(locators.GetRaiderLocator(Range::LongRanged, 3), nullptr) << "past the last slot";
    EXPECT_EQ(locators.GetRaiderLocator(Range::Melee, -1), nullptr);
    EXPECT_EQ(locators.GetLogicalPosition(locators.DefenderLocator()->LocalPosition().x, false),
              RaidSlotLayout::DEFAULT_DEFENDER);
}

} // namespace
} // namespace vusk::game
