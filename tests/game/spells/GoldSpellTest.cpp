/*
 * Measures what gold spells do to the income of two purchased rooms on a booted economy. Each test
 * notes the plain output, casts through OnTimer and compares the new output with a multiple of the
 * old, so no absolute income is written down. The spells come from small tables made in the
 * fixture, and their effects live in the effect registry that the fixture adds before booting.
 * Stopping the effects has to bring the output back to the plain figure.
 */
#include "game/collectables/characters/CharacterTables.h"
#include "game/collectables/characters/Defender.h"
#include "game/economy/EconomyTest.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/Spell.h"
#include "game/spells/SpellFactory.h"

namespace vusk::game {
namespace {

/// A caster of the player's side whose level the test sets, as a relic's or a perk's is.
class LevelledCaster final : public NonCharacterCaster {
public:
    // Changing the field tells nobody: a spell already running has to be asked to recalculate.
    int Level() const override { return level; }
    int level = 1;
};

/// Spells that multiply the gold of rooms, on the real economy.
class GoldSpellTest : public EconomyTest {
protected:
    GoldSpellTest() {
        m_registry = &m_managers.AddComponent<CharacterEffectManager>();
        Rooms({{1, 2, 1, 1}, {1, 2, 1, 1}});
        Boot();
        // Both rooms are bought so that there is an income to multiply.
        Room(0).Purchase(1);
        Room(1).Purchase(1);

        auto tables = std::make_shared<CharacterTables>();
        auto spells = std::make_shared<SpellDatabase>();
        // The two spells differ only in what they multiply: goblet doubles the gold and haste the
        // speed, both at level 1. With stackingMax 1 a repeated cast must not add up.
        spells->ReadRows("spells", engine::ContentValue::Parse(
                                       "[{spellId: goblet, targetType: Mines, targetLocation: Global, target: All,"
                                       " trigger: Constant, chance: 1, stackingMax: 1, spellEffectId1: more},"
                                       " {spellId: haste, targetType: Mines, targetLocation: Global, target: All,"
                                       " trigger: Constant, chance: 1, stackingMax: 1, spellEffectId1: faster}]",
                                       "spells"));
        auto effects = std::make_shared<SpellEffectDatabase>();
        effects->ReadRows("effects", engine::ContentValue::Parse(
                                         "[{spellEffectId: more, goldProductionMultiplier: 2, levelMultiplier: 1},"
                                         " {spellEffectId: faster, goldProductionSpeedMultiplier: 2,"
                                         " levelMultiplier: 1}]",
                                         "effects"));
        auto levels = std::make_shared<CharacterLevelDatabase>();
        levels->ReadRows("levels", engine::ContentValue::Parse(
                                       "[{monsterLevel: 1, nextLevelCostCommon: 1}, {monsterLevel: 2}]", "levels"));
        tables->spells = spells;
        tables->spellEffects = effects;
        tables->levels = levels;
        // The tables are filled first and then held as const, so tests can read but not change
        // them.
        m_tables = tables;
    }

    // The spell is tied to m_caster, so a change of that caster's level matters to every spell
    // made here.
    std::shared_ptr<ISpell> Make(std::string_view id) { return SpellFactory::Create(m_caster, id, m_tables.get()); }
    double Output() const { return m_rooms->CalculateTotalMultipliedOutputPerSecond(MultiplierTypes::All); }

    CharacterEffectManager* m_registry = nullptr;
    std::shared_ptr<const CharacterTables> m_tables;
    LevelledCaster m_caster;
};

TEST_F(GoldSpellTest, APassiveGoldBonusRaisesIncomeUntilItStops) {
    const double plain = Output();
    auto goblet = Make("goblet");
    goblet->OnTimer();
    EXPECT_DOUBLE_EQ(Output(), 2 * plain);
    goblet->UpdateTime(STEP);
    EXPECT_DOUBLE_EQ(Output(), 2 * plain) << "applied again each frame, it adds no second multiplier";
    // The income falls back as soon as the effects stop, while the registry's list is only checked
    // after its clean-up.
    goblet->StopAllEffects();
    EXPECT_DOUBLE_EQ(Output(), plain);
    m_registry->CleanUpRemovedEffects();
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
}

TEST_F(GoldSpellTest, ALevelChangeRenewsTheMultipliersAndKeepsTheEffectRunning) {
    const double plain = Output();
    auto goblet = Make("goblet");
    auto haste = Make("haste");
    goblet->OnTimer();
    haste->OnTimer();
    ASSERT_EQ(m_registry->ActiveEffects().size(), 2U);
    EXPECT_DOUBLE_EQ(Output(), 2 * 2 * plain) << "twice the gold, twice as often";

    // At level 2 each multiplier is 4 where it was 2, so with both spells the output rises from 4
    // to 16 times the plain one. The effects have to survive this: the registry must still hold
    // two, now with new multipliers.
    m_caster.level = 2;
    goblet->RecalculateLevelMultipliers();
    haste->RecalculateLevelMultipliers();
    EXPECT_DOUBLE_EQ(Output(), 4 * 4 * plain) << "both multipliers follow the level";
    EXPECT_EQ(m_registry->ActiveEffects().size(), 2U);
    for (const std::uint64_t id : m_registry->ActiveEffects()) {
        const auto effect = m_registry->GetOngoingEffect(id);
        ASSERT_TRUE(effect) << "a renewed effect is still registered";
        // The gold effect carries one kind of multiplier and the speed effect the other, so either
        // will do.
        EXPECT_TRUE(effect->ActiveMultiplier || effect->ActiveSpeedMultiplier);
    }
    // A single entry of value 4 shows that the new multiplier replaced the old one. Had the 2
    // stayed beside it, there would be two entries.
    EXPECT_EQ(m_rooms->SpeedMultipliers().TimedMultipliers().size(), 1U) << "the old speed multiplier went";
    EXPECT_DOUBLE_EQ(m_rooms->SpeedMultipliers().TimedMultipliers().front()->Value(), 4);

    goblet->StopAllEffects();
    haste->StopAllEffects();
    EXPECT_DOUBLE_EQ(Output(), plain);
    EXPECT_TRUE(m_rooms->SpeedMultipliers().TimedMultipliers().empty());
}

TEST_F(GoldSpellTest, ASkillStolenFromAMonsterFollowsItsLevelsAndItsOtherListenersStillHearThem) {
    const auto row = [](std::string_view yaml) {
        return std::make_shared<CharacterDefinition>(
            engine::ReadValue<CharacterDefinition>(engine::ContentValue::Parse(yaml, "row")));
    };
    const auto victim = Character::Make<Defender>(
        m_tables, row("{monsterId: common_miser, rarity: Common, maxLevel: 2, baseHealth: 10, passiveId: goblet}"), 1);
    // A monster that rises by itself may cast without a room, which keeps the set-ups out of this test.
    const auto thief = Character::Make<Defender>(
        m_tables, row("{monsterId: common_thief, rarity: Common, maxLevel: 2, baseHealth: 10, canSelfRevive: true}"),
        1);
    // Counts calls to a listener that was there before the theft, to show that stealing, even
    // twice, does not push it out.
    int heard = 0;
    victim->LeveledUp.Add(this, [&heard] { ++heard; });

    const double plain = Output();
    thief->Steal(*victim);
    thief->Steal(*victim); // taking the same skill again adds no second listener
    thief->StolenSpell().OnTimer();
    EXPECT_DOUBLE_EQ(Output(), 2 * plain);

    // The victim is unlocked and given duplicates first so that LevelUp can succeed; the assertion
    // on the level stops the test if it did not.
    victim->Unlock();
    victim->AddDuplicates(2);
    victim->LevelUp();
    ASSERT_EQ(victim->Level(), 2);
    EXPECT_EQ(heard, 1) << "the victim's own listeners keep hearing its levels";
    // Nothing here asks for a recalculation: the victim's level-up alone has to renew the stolen
    // spell. The thief was not levelled, so the rise from 2 to 4 times follows the victim's level.
    EXPECT_DOUBLE_EQ(Output(), 4 * plain) << "the stolen bonus is renewed at the victim's new level";
    thief->StopEffects();
    EXPECT_DOUBLE_EQ(Output(), plain);
}

// The same goblet spell that doubles the income for the player's caster must leave it unchanged
// when the caster's team is Enemy.
TEST_F(GoldSpellTest, AnEnemyCasterAddsNoGold) {
    class EnemyCaster final : public NonCharacterCaster {
    public:
        Teams Team() const override { return Teams::Enemy; }
    } enemy;
    const double plain = Output();
    auto goblet = SpellFactory::Create(enemy, "goblet", m_tables.get());
    goblet->OnTimer();
    EXPECT_DOUBLE_EQ(Output(), plain);
    goblet->StopAllEffects();
}

} // namespace
} // namespace vusk::game
