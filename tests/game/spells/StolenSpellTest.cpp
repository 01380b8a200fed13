#include "game/collectables/CharacterTest.h"
#include "game/spells/Spell.h"

namespace vusk::game {
namespace {

class StolenSpellTest : public CharacterTest {
protected:
    StolenSpellTest() {
        auto tables = std::make_shared<CharacterTables>(*m_tables);
        tables->spells = Table<SpellDatabase>("SpellDatabase", R"(
            - {spellId: rally, targetType: Allies, targetLocation: Global, target: Self, trigger: Constant, chance: 1,
               spellEffectId1: rallied}
            )");
        tables->spellEffects = Table<SpellEffectDatabase>("SpellEffectDatabase", R"(
            - {spellEffectId: rallied, attackDamageMultiplier: 0.1, levelMultiplier: 1}
            )");
        m_tables = tables;
    }
};

TEST_F(StolenSpellTest, AStolenSpellGrowsWithTheLevelOfTheUnitItWasTakenFrom) {
    const auto victim = Unit("{monsterId: captain, maxLevel: 5, baseHealth: 100, passiveId: rally}", 2);
    const auto thief = Unit("{monsterId: pickpocket, maxLevel: 5, baseHealth: 100}", 1);
    ASSERT_EQ(victim->Level(), 2);
    thief->Steal(*victim);
    auto* stolen = dynamic_cast<Spell*>(&thief->StolenSpell());
    ASSERT_NE(stolen, nullptr);
    stolen->OnTimer();
    ASSERT_EQ(stolen->Effects().OngoingEffects().size(), 1U);
    const auto& effect = *stolen->Effects().OngoingEffects().front();
    EXPECT_FLOAT_EQ(effect.LevelledMultiply(0.1F), 0.2F) << "the captain's level, not the pickpocket's";
    thief->Unsteal();
    m_registry->CleanUpRemovedEffects();
    EXPECT_TRUE(m_registry->ActiveEffects().empty()) << "giving the spell back ends what it ran";
}

} // namespace
} // namespace vusk::game
