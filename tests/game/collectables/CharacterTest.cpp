/*
 * Checks the arithmetic and the life cycle of a single Character: health, damage, healing, death,
 * revival, levels and ongoing effects. Most tests make a unit from a one-line row with Unit, start
 * effects on it with Begin and compare whole numbers, so the direction of rounding matters
 * throughout. Handlers on Hurt and Killed record what a unit reports, which may differ from what
 * its health shows. Two tests near the end cover how long an effect keeps its caster alive.
 */
#include "game/collectables/CharacterTest.h"

#include "game/pvp/factions/FactionRules.h"

namespace vusk::game {
namespace {

using testing::ElementsAre;

TEST(FactionRulesTest, EachSchoolBeatsOneOtherAndNullBeatsNone) {
    struct Case {
        Faction attacker;
        Faction defender;
        int damage;
    };
    // The schools form a ring: Tiger beats Crane, Crane beats Monkey and Monkey beats Tiger. A
    // winning attacker deals half as much again, 10 to 15; the reverse direction, equal schools
    // and Null on either side leave 10.
    for (const Case& c : {Case{Faction::Tiger, Faction::Crane, 15}, Case{Faction::Crane, Faction::Monkey, 15},
                          Case{Faction::Monkey, Faction::Tiger, 15}, Case{Faction::Crane, Faction::Tiger, 10},
                          Case{Faction::Tiger, Faction::Tiger, 10}, Case{Faction::Null, Faction::Crane, 10},
                          Case{Faction::Tiger, Faction::Null, 10}}) {
        EXPECT_EQ(FactionRules::ComputeRpsDamage(c.attacker, c.defender, 10), c.damage)
            << ToString(c.attacker) << " on " << ToString(c.defender);
    }
    // 75 × 1.5 is 112.5 and must come out as 112, not 113.
    EXPECT_EQ(FactionRules::ComputeRpsDamage(Faction::Tiger, Faction::Crane, 75), 112);
}

TEST_F(CharacterTest, MaximumHealthIsFlooredStageByStageAndKeepsTheShareOfHealth) {
    // Level 2 has a health multiplier of 1.5. Flooring after each stage matters: 1.5 × 1.5 × 101
    // in one step would be 227.25 and give 227, where the stages give 151 and then 226.
    const auto unit = Unit("{monsterId: grunt, maxLevel: 5, baseHealth: 101}", 2);
    EXPECT_EQ(unit->MaxHealth(), 151); // floor(1.5 × 101)
    unit->SetHealth(75);

    const auto sturdy = Begin(*unit, "sturdy");
    EXPECT_EQ(unit->MaxHealth(), 226); // trunc(1.5 × 151)
    EXPECT_EQ(unit->Health(), 113);    // ceil(75 / 151 × 226)

    // Half of 226 is 113. The multiplier works on top of the running effect and does not replace
    // it.
    unit->ModifyHpMultiplier(0.5F);
    EXPECT_EQ(unit->MaxHealth(), 113);

    unit->ClearOngoingEffect(sturdy->Id);
    unit->ModifyHpMultiplier(1);
    EXPECT_EQ(unit->MaxHealth(), 151);
}

TEST_F(CharacterTest, NegligibleAndEndedEffectsChangeNoNumber) {
    const auto unit = Unit();
    // A multiplier of 0.0005 on 100 health is worth 0.05, which adds no whole point.
    Begin(*unit, "faint");
    EXPECT_EQ(unit->MaxHealth(), 100);

    const auto sturdy = Begin(*unit, "sturdy");
    EXPECT_EQ(unit->MaxHealth(), 150);
    sturdy->Terminate();
    unit->RecalculateMaxHealth(); // the id is still on the unit, but its effect is gone
    EXPECT_EQ(unit->MaxHealth(), 100);
}

TEST_F(CharacterTest, ASpellHitMeetsTheShieldAndTheSchoolsTwice) {
    const auto unit = Unit("{monsterId: crane, maxLevel: 5, baseHealth: 1000, factionAffiliation: Crane}");
    Begin(*unit, "shield");
    std::vector<int> hurt;
    unit->Hurt().Add(this, [&hurt](const DamageInfo& info) { hurt.push_back(info.Amount()); });

    // The spell goes 100 × 1.5 for the school, × 0.5 for the shield, and × 1.5 for the school
    // again: 112.5, cut to 112.
    unit->Damage(DamageInfo(100, DamageType::Spell, Faction::Tiger));
    EXPECT_EQ(unit->Health(), 1000 - 112);
    // A raider's blow ignores the spell shield and meets the school only once, so 100 becomes 150.
    unit->Damage(DamageInfo(100, DamageType::Raider, Faction::Tiger));
    EXPECT_EQ(unit->Health(), 1000 - 112 - 150);

    unit->ToggleDebugInvul();
    unit->Damage(DamageInfo(100, DamageType::Spell, Faction::Tiger));
    EXPECT_EQ(unit->Health(), 1000 - 112 - 150);
    // The invulnerable unit still reports its third hit, but as 75: the amount after the shield
    // and one school bonus, without the second bonus.
    EXPECT_THAT(hurt, ElementsAre(112, 150, 75));
}

TEST_F(CharacterTest, AUnitThatIsDeadForGoodRefusesFurtherBlows) {
    const auto unit = Unit("{monsterId: grunt, maxLevel: 5, baseHealth: 10}");
    int deaths = 0;
    int blows = 0;
    unit->Killed.Add(this, [&deaths] { ++deaths; });
    unit->Hurt().Add(this, [&blows](const DamageInfo&) { ++blows; });

    // Damage returns true only for the blow that kills. The 15 points beyond the unit's health are
    // dropped, so health stops at 0.
    EXPECT_TRUE(unit->Damage(DamageInfo(25, DamageType::Raider)));
    EXPECT_FALSE(unit->Damage(DamageInfo(5, DamageType::Raider)));
    // Kill on a dead unit must not raise Killed again either; the counters below cover the second
    // blow and this call together.
    unit->Kill();
    EXPECT_EQ(unit->Health(), 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(blows, 1);
    EXPECT_EQ(unit->HitsTaken(), 1);

    // Revive gives back full health and makes the unit mortal again, so the next lethal blow
    // counts as a second death.
    unit->Revive();
    EXPECT_EQ(unit->Health(), 10);
    EXPECT_TRUE(unit->Damage(DamageInfo(10, DamageType::Raider)));
    EXPECT_EQ(deaths, 2);
}

TEST_F(CharacterTest, AHookThatHitsItsDyingUnitAgainCannotKillItTwice) {
    const auto unit = Unit("{monsterId: grunt, maxLevel: 5, baseHealth: 10}");
    int deaths = 0;
    unit->Killed.Add(this, [&deaths] { ++deaths; });
    // The hook strikes again from inside the first Damage call. If a blow on the dying unit raised
    // Hurt once more, this handler would call itself without end.
    unit->Hurt().Add(this, [&unit](const DamageInfo&) { unit->Damage(DamageInfo(50, DamageType::Spell)); });

    EXPECT_TRUE(unit->Damage(DamageInfo(10, DamageType::Raider)));
    EXPECT_EQ(deaths, 1);
}

TEST_F(CharacterTest, ASelfRevivingUnitStaggersAndComesBackAfterItsTimeButNotWhileAway) {
    const auto unit = Unit("{monsterId: phoenix, maxLevel: 5, baseHealth: 10, canSelfRevive: true, selfReviveTime: 3}");
    EXPECT_EQ(unit->RageDuration(), Character::DEFAULT_FRENZY_DURATION);
    int blows = 0;
    unit->Hurt().Add(this, [&blows](const DamageInfo&) { ++blows; });

    // The lethal blow returns false because the unit is not dead for good: it is held at 1 health.
    // Until it revives, further blows neither lower its health nor raise Hurt.
    EXPECT_FALSE(unit->Damage(DamageInfo(30, DamageType::Raider)));
    EXPECT_TRUE(unit->KilledButCanRevive());
    EXPECT_EQ(unit->Health(), 1);
    EXPECT_EQ(blows, 1);
    EXPECT_FALSE(unit->Damage(DamageInfo(30, DamageType::Raider)));
    EXPECT_EQ(unit->Health(), 1);
    EXPECT_EQ(blows, 1);
    EXPECT_TRUE(unit->IsCurrentlyStunImmune());

    unit->AddTime(60);
    EXPECT_TRUE(unit->KilledButCanRevive());
    // 2 + 1 reaches the selfReviveTime of 3 exactly. The 60 given to AddTime before did not count
    // towards it.
    unit->UpdateTime(2);
    unit->UpdateTime(1);
    EXPECT_FALSE(unit->KilledButCanRevive());
    EXPECT_EQ(unit->Health(), 10);
    EXPECT_EQ(unit->ReviveCount(), 1);
}

TEST_F(CharacterTest, ACursedHealHurtsAndAPlainOneHeals) {
    const auto unit = Unit();
    unit->SetHealth(50);
    std::vector<DamageType> hurt;
    unit->Hurt().Add(this, [&hurt](const DamageInfo& info) { hurt.push_back(info.Type()); });

    unit->Heal(DamageInfo(10, DamageType::Heal));
    EXPECT_EQ(unit->Health(), 60);
    Begin(*unit, "curse");
    unit->Heal(DamageInfo(10, DamageType::Heal)); // 2.5 rounds to 2
    EXPECT_EQ(unit->Health(), 58);
    // The handler was there before the plain heal, so a single entry also shows that a plain heal
    // raises no Hurt.
    EXPECT_THAT(hurt, ElementsAre(DamageType::Curse));
    // The return value is the heal before the curse, a quarter of the 100 maximum. The curse then
    // takes 25 × 0.25 = 6.25, cut to 6, from 58.
    EXPECT_EQ(unit->HealPercent(0.25F), 25.0);
    EXPECT_EQ(unit->Health(), 52); // the heal of 25 became 6 damage
}

TEST_F(CharacterTest, RegenerationKeepsItsFraction) {
    const auto unit = Unit("{monsterId: troll, maxLevel: 5, baseHealth: 100, healthRegenPerSecond: 0.4}");
    unit->SetHealth(50);
    // At 0.4 a second the carried sum runs 0.4, 0.8, 1.2. The third call pays out one point and
    // keeps 0.2; then 1.5 seconds make it 0.8, and the last second 1.2, which pays the next point.
    unit->ApplyHealthRegen(1);
    unit->ApplyHealthRegen(1);
    EXPECT_EQ(unit->Health(), 50);
    unit->ApplyHealthRegen(1);
    EXPECT_EQ(unit->Health(), 51);
    unit->ApplyHealthRegen(1.5);
    EXPECT_EQ(unit->Health(), 51);
    unit->ApplyHealthRegen(1);
    EXPECT_EQ(unit->Health(), 52);
}

TEST_F(CharacterTest, StunsWaitOutTheImmunityAndAnEffectIsTakenOnce) {
    const auto unit = Unit("{monsterId: grunt, maxLevel: 5, baseHealth: 100, stunImmunityTime: 4}");
    const auto first = Begin(*unit, "stun");
    EXPECT_TRUE(unit->DetermineIfStunned());
    EXPECT_FALSE(unit->AddOngoingEffect(*first));
    // The second stun meets the immunity left by the first, so it is in the registry but not on
    // the unit. Begin ignores that refusal, which is why the same effect can be offered again
    // below. The shield is no stun and gets through.
    const auto second = Begin(*unit, "stun");
    EXPECT_FALSE(unit->HasOngoingEffect(second->Id));
    EXPECT_TRUE(unit->HasOngoingEffect(Begin(*unit, "shield")->Id));

    unit->UpdateTime(4);
    EXPECT_TRUE(unit->AddOngoingEffect(*second));
}

TEST_F(CharacterTest, SilenceHoldsUntilTheLastSilenceEnds) {
    const auto unit = Unit();
    const auto one = Begin(*unit, "hush");
    const auto two = Begin(*unit, "hush");
    EXPECT_FALSE(unit->IsAllowedToCastSpells());
    // Ending one of two equal silences must not lift the other, so silence cannot be a plain flag
    // that the first ending effect clears.
    one->Terminate();
    EXPECT_FALSE(unit->IsAllowedToCastSpells());
    two->Terminate();
    EXPECT_TRUE(unit->IsAllowedToCastSpells());
}

TEST_F(CharacterTest, EffectsMeetTheFloorOfSpeedAndTheCeilingOfCooldown) {
    const auto unit = Unit("{monsterId: grunt, maxLevel: 5, baseHealth: 100, movementSpeed: 100, attackCooldown: 3}");
    // Crawl takes away 99 hundredths of the speed and weary lengthens the cooldown of 3. Both
    // would pass the limits, so the results must be the limits themselves.
    Begin(*unit, "crawl");
    Begin(*unit, "weary");
    EXPECT_FLOAT_EQ(unit->DetermineModifiedMovementSpeedInRoomUnits(), Character::DEFAULT_MIN_SPEED_IN_ROOMS);
    EXPECT_FLOAT_EQ(unit->DetermineAttackCooldownTime(), Character::DEFAULT_MAX_ATTACK_COOLDOWN);
}

TEST_F(CharacterTest, OnlyTheMiddleOfARoomCanBeTargeted) {
    const auto unit = Unit();
    // Both edges, 0.1 and 0.9, belong to the range. The list ends at 0.5 on purpose: the unit
    // killed afterwards stands in a valid place, so only its death can make it untargetable.
    for (const auto [position, targetable] :
         {std::pair{0.1F, true}, {0.9F, true}, {0.0999F, false}, {0.9001F, false}, {0.5F, true}}) {
        unit->SetRoomPosition(position);
        EXPECT_EQ(unit->IsTargetable(), targetable) << position;
    }
    unit->Kill();
    EXPECT_FALSE(unit->IsTargetable());
}

TEST_F(CharacterTest, LevelsAreCappedAndFindTheirRowOutOfOrder) {
    const auto unit = Unit("{monsterId: grunt, maxLevel: 2, baseHealth: 100, baseDamageMin: 3, baseDamageMax: 4}");
    // SetLevelIfAllowed refuses a level above the maximum and changes nothing, whereas SetLevel
    // cuts 9 down to 2. Level 2 doubles the damage, from 3 and 4 to 6 and 8.
    unit->SetLevelIfAllowed(3);
    EXPECT_EQ(unit->Level(), 1);
    unit->SetLevel(9);
    EXPECT_EQ(unit->Level(), 2);
    EXPECT_TRUE(unit->IsLevelMaxed());
    EXPECT_EQ(unit->DetermineMinDamage(), 6);
    EXPECT_EQ(unit->DetermineMaxDamage(), 8);

    // Row 0 holds level 3 and row 1 holds level 0, so a lookup by position would give wrong rows.
    // Level 1 has no row and must yield null, not the row at index 1.
    const auto shuffled = Table<CharacterLevelDatabase>("Levels", "[{monsterLevel: 3}, {monsterLevel: 0}]");
    EXPECT_EQ(shuffled->GetDataForLevel(3)->MonsterLevel(), 3);
    EXPECT_EQ(shuffled->GetDataForLevel(0)->MonsterLevel(), 0);
    EXPECT_EQ(shuffled->GetDataForLevel(1), nullptr);
}

TEST_F(CharacterTest, AnEndedEffectKeepsItsCasterUntilTheCleanUp) {
    auto caster = Unit("{monsterId: shaman, maxLevel: 5, baseHealth: 100}");
    const auto target = Unit();
    const std::weak_ptr<Character> watch = caster;
    const auto effect = Begin(*target, "sturdy", caster.get());

    // Terminate must come before the reset: an ended effect holds its caster until
    // CleanUpRemovedEffects, while a running one does not, as the next test shows. Dropping the
    // test's own pointer therefore leaves the caster alive here.
    effect->Terminate();
    caster.reset();
    EXPECT_FALSE(watch.expired());
    EXPECT_TRUE(effect->Caster);
    EXPECT_EQ(m_registry->PendingCleanUps(), 1);

    m_registry->CleanUpRemovedEffects();
    EXPECT_TRUE(watch.expired());
    EXPECT_FALSE(effect->Caster);
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
}

TEST_F(CharacterTest, ARunningEffectDoesNotKeepItsCasterAlive) {
    auto caster = Unit("{monsterId: shaman, maxLevel: 5, baseHealth: 100}");
    const auto target = Unit();
    const auto effect = Begin(*target, "sturdy", caster.get());
    caster.reset();
    EXPECT_FALSE(effect->Caster);
    EXPECT_EQ(target->MaxHealth(), 150); // a lost caster's effect counts at level 1
}

TEST_F(CharacterTest, ABlindedUnitMissesUntilTheBlindnessEnds) {
    const auto unit = Unit();
    unit->HandleAnimDealDamage();
    EXPECT_EQ(unit->attacks, 1);
    // A miss chance of 100 makes the miss certain, so the test does not depend on random numbers.
    const auto blind = Begin(*unit, "blind");
    unit->HandleAnimDealDamage();
    EXPECT_EQ(unit->attacks, 1);
    EXPECT_EQ(unit->MissChance(), 100);
    blind->Terminate();
    unit->HandleAnimDealDamage();
    EXPECT_EQ(unit->attacks, 2);
}

} // namespace
} // namespace vusk::game
