/*
 * Covers how a spell finds its targets: which areas are searched, which sides are gathered there,
 * and which of the units found are kept. The first tests call the static rules of
 * SpellTargetingLogic with plain values. The fixture tests then filter lists of fake units and
 * finally send real spells through the whole path, where dead units and casters that cannot be hit
 * must drop out.
 */
#include "game/spells/SpellTargetingLogic.h"
#include "game/spells/SpellTest.h"

#include <set>

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

using test::FakeTarget;
using Area = SpellTargetingLogic::Area;
using Wanted = SpellTargetingLogic::Wanted;

TEST(SpellTargetingRules, AreasSearchedFromACastRoom) {
    struct Case {
        SpellTargetLocation location;
        int room;
        int level;
        std::vector<Area> areas;
    };
    constexpr int ALL = Area::ALL;
    // The caster stands in location 1 with ten rooms, 0 to 9, so room 0 has nothing below and room
    // 9 nothing above. Order counts in the comparison: the cast room comes first, then the one
    // below, then the one above. SomeLocations starts at location 0 wherever the caster is and
    // opens more with the level: one at level 2, two at 4, three at 5. Dungeon-wide searches work
    // even from room -1.
    const std::vector<Case> cases = {
        {SpellTargetLocation::None, 3, 1, {}},
        {SpellTargetLocation::Room, 3, 1, {{1, 3}}},
        {SpellTargetLocation::Location, 3, 1, {{1, ALL}}},
        {SpellTargetLocation::Global, 3, 1, {{ALL, ALL}}},
        {SpellTargetLocation::PlayersDungeon, -1, 1, {{ALL, ALL}}},
        {SpellTargetLocation::TrapZone, 3, 1, {{1, 3}}},
        {SpellTargetLocation::AdjacentBelow, 3, 1, {{1, 3}, {1, 2}}},
        {SpellTargetLocation::AdjacentBelow, 0, 1, {{1, 0}}},
        {SpellTargetLocation::AdjacentAbove, 9, 1, {{1, 9}}},
        {SpellTargetLocation::AdjacentBoth, 3, 1, {{1, 3}, {1, 2}, {1, 4}}},
        {SpellTargetLocation::RoomBelow, 0, 1, {}},
        {SpellTargetLocation::RoomAbove, 9, 1, {}},
        {SpellTargetLocation::RoomAbove, 3, 1, {{1, 4}}},
        {SpellTargetLocation::SomeLocations, 3, 0, {{0, ALL}}},
        {SpellTargetLocation::SomeLocations, 3, 2, {{0, ALL}}},
        {SpellTargetLocation::SomeLocations, 3, 4, {{0, ALL}, {1, ALL}}},
        {SpellTargetLocation::SomeLocations, 3, 5, {{0, ALL}, {1, ALL}, {2, ALL}}},
        {SpellTargetLocation::Room, -1, 1, {}}, // a caster in no room finds nothing in rooms
    };
    for (const Case& each : cases) {
        EXPECT_EQ(SpellTargetingLogic::AreasSearched(each.location, 1, each.room, each.level, 10), each.areas)
            << ToString(each.location) << " from room " << each.room << " at level " << each.level;
    }
}

TEST(SpellTargetingRules, TheSideDecidesWhomASpellGathers) {
    struct Case {
        bool defending;
        SpellTargetType type;
        SpellTargeting targeting;
        Wanted wanted;
    };
    // Flags that a case leaves out are false, so each row also states what must not be gathered.
    // Enemies and allies are seen from the caster's side: for the defence the enemies are raiders,
    // for an attacker they are the defenders.
    const std::vector<Case> cases = {
        {true, SpellTargetType::Enemies, SpellTargeting::All, {.raiders = true}},
        {true, SpellTargetType::Allies, SpellTargeting::All, {.defenders = true}},
        {true, SpellTargetType::AllCharacters, SpellTargeting::Closest, {.raiders = true, .defenders = true}},
        {false, SpellTargetType::Enemies, SpellTargeting::All, {.defenders = true}},
        {false, SpellTargetType::Allies, SpellTargeting::Random, {.raiders = true}},
        {true, SpellTargetType::Mines, SpellTargeting::All, {}},
        {true, SpellTargetType::None, SpellTargeting::All, {}},
        // Traps, and only traps, under the trap rule: the defence's own, or the attackers' enemies.
        {true, SpellTargetType::Allies, SpellTargeting::Trap, {.traps = true}},
        {false, SpellTargetType::Enemies, SpellTargeting::Trap, {.traps = true}},
        {true, SpellTargetType::Enemies, SpellTargeting::Trap, {}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(SpellTargetingLogic::WhatToGather(each.defending, each.type, each.targeting), each.wanted)
            << (each.defending ? "defending " : "attacking ") << ToString(each.type) << " " << ToString(each.targeting);
    }
}

TEST(SpellTargetingRules, ADungeonSpellReachesOnlyTheDungeonInForce) {
    using Setup = DefenseSetupType;
    // The last argument tells whether the caster defends. An attacker reaches the enemy's dungeon
    // only while an opponent's defence is in force, and a defender reaches the player's dungeon
    // under the audit defence but not under the player's own PvP defence.
    EXPECT_FALSE(SpellTargetingLogic::ReachesDungeon(SpellTargetLocation::EnemyDungeon, Setup::OwnAuditDefense, false));
    EXPECT_TRUE(
        SpellTargetingLogic::ReachesDungeon(SpellTargetLocation::EnemyDungeon, Setup::OpponentPvPDefense, false));
    EXPECT_FALSE(
        SpellTargetingLogic::ReachesDungeon(SpellTargetLocation::EnemyDungeon, Setup::OpponentPvPDefense, true))
        << "the defence never aims at the enemy's dungeon";
    EXPECT_TRUE(SpellTargetingLogic::ReachesDungeon(SpellTargetLocation::PlayersDungeon, Setup::OwnAuditDefense, true));
    EXPECT_FALSE(
        SpellTargetingLogic::ReachesDungeon(SpellTargetLocation::PlayersDungeon, Setup::OwnAuditDefense, false));
    EXPECT_FALSE(SpellTargetingLogic::ReachesDungeon(SpellTargetLocation::PlayersDungeon, Setup::OwnPvPDefense, true));
}

TEST(SpellTargetingRules, TheTrapZoneLeavesOutItsNearEnd) {
    // The zone around 0.5 runs from 0.25 to 0.75, with the far edge inside and the near edge
    // outside. These numbers are exact as floats, so the edges themselves are tested.
    EXPECT_TRUE(SpellTargetingLogic::InTrapZone(0.75F, 0.5F, -0.25F, 0.25F));
    EXPECT_FALSE(SpellTargetingLogic::InTrapZone(0.25F, 0.5F, -0.25F, 0.25F));
    EXPECT_TRUE(SpellTargetingLogic::InTrapZone(0.5F, 0.5F, -0.25F, 0.25F));
}

class SpellTargetingTest : public test::SpellTest {
protected:
    // Runs the type filter alone on a copy of the list. The first unit doubles as the caster, so
    // the order of `units` matters to AllExceptSelf.
    std::vector<engine::Ref<ISpellTarget>> Filter(SpellTargeting targeting, float facing, float castPosition,
                                                  std::vector<FakeTarget*> units, ISpellTarget* trigger = nullptr) {
        OngoingEffect effect;
        effect.InitialTarget = trigger;
        effect.Caster = units.empty() ? nullptr : units.front();
        std::vector<engine::Ref<ISpellTarget>> targets(units.begin(), units.end());
        SpellTargetingLogic::FilterOnTargetingType(targets, targeting, effect, facing, castPosition);
        return targets;
    }
};

TEST_F(SpellTargetingTest, TheClosestIsTakenOnlyFromAhead) {
    FakeTarget near(Teams::Enemy, 0, 0, 0.45F);
    FakeTarget far(Teams::Enemy, 0, 0, 0.2F);
    FakeTarget behind(Teams::Enemy, 0, 0, 0.6F);
    FakeTarget exact(Teams::Enemy, 0, 0, 0.5F);
    // A defender faces the raiders coming from the room's entry, that is towards smaller positions.
    auto picked = Filter(SpellTargeting::Closest, -1, 0.5F, {&far, &behind, &near});
    ASSERT_EQ(picked.size(), 1U);
    EXPECT_EQ(picked[0].Get(), &near);
    // The unit at 0.6 is only 0.1 away, but facing -1 it lies behind, and the result is empty
    // rather than a fallback to it.
    EXPECT_TRUE(Filter(SpellTargeting::Closest, -1, 0.5F, {&behind}).empty());
    // A distance of zero still counts as ahead.
    EXPECT_EQ(Filter(SpellTargeting::Closest, -1, 0.5F, {&far, &exact}).at(0).Get(), &exact);
    // An attacker faces the other way.
    EXPECT_EQ(Filter(SpellTargeting::Closest, 1, 0.5F, {&far, &behind}).at(0).Get(), &behind);
}

TEST_F(SpellTargetingTest, ExceptionsAndRandomPicks) {
    FakeTarget a, b, c;
    EXPECT_EQ(Filter(SpellTargeting::AllExceptTrigger, 1, 0.5F, {&a, &b, &c}, &b).size(), 2U);
    const auto exceptSelf = Filter(SpellTargeting::AllExceptSelf, 1, 0.5F, {&a, &b, &c});
    EXPECT_EQ(exceptSelf.size(), 2U);
    EXPECT_NE(exceptSelf[0].Get(), &a) << "the first is the caster here";
    EXPECT_EQ(Filter(SpellTargeting::All, 1, 0.5F, {&a, &b, &c}).size(), 3U);
    std::set<ISpellTarget*> chosen;
    // If each of the three is equally likely, the chance that 60 draws miss one is about 3 *
    // (2/3)^60, below 1e-10, so the test does not fail by bad luck.
    for (int draw = 0; draw < 60; ++draw) {
        const auto one = Filter(SpellTargeting::Random, 1, 0.5F, {&a, &b, &c});
        ASSERT_EQ(one.size(), 1U);
        chosen.insert(one[0].Get());
    }
    EXPECT_EQ(chosen.size(), 3U) << "each can be drawn";
}

TEST_F(SpellTargetingTest, SelfAndTriggerPickOnlyTheLiving) {
    Rows("[{spellId: self, trigger: OnTap, chance: 1, cooldownSeconds: 1, target: Self, spellEffectId1: e},"
         " {spellId: trig, trigger: OnAttack, chance: 1, cooldownSeconds: 1, target: Trigger, spellEffectId1: e}]",
         "[{spellEffectId: e, nuke: 1}]");
    FakeTarget caster;
    FakeTarget victim;
    auto self = Make(caster, "self");
    self->OnTap();
    EXPECT_EQ(caster.blows.size(), 1U);
    auto trigger = Make(caster, "trig");
    // The health is set before the event, so the victim is already dead when the spell looks for
    // its target.
    victim.health = 0;
    trigger->OnAttack(&victim);
    EXPECT_TRUE(victim.blows.empty()) << "a dead trigger target is no target";
    // The same Self row that hit the fake unit above now has a caster that is no unit, and so it
    // gathers nobody.
    NonCharacterCaster relic;
    auto relicSelf = Make(relic, "self");
    relicSelf->OnTap();
    EXPECT_TRUE(relicSelf->Effects().Targeting().AllTargets().empty()) << "a caster that cannot be hit is no target";
}

} // namespace
} // namespace vusk::game
