/*
 * Drives single spells through their triggers and counts the casts that come out, covering
 * cooldowns, catching up, death, passive spells and ownership during a cast. Each test builds a
 * spell from one inline row, moves the clock if needed and calls the trigger itself. The rows give
 * a chance of 1, so that chance never decides whether a cast happens.
 */
#include "game/collectables/CharacterTest.h"
#include "game/spells/CountingSpell.h"
#include "game/spells/SpellDefinition.h"

#include <functional>

namespace vusk::game {
namespace {

class SpellCastTest : public CharacterTest {
protected:
    std::shared_ptr<CountingSpell> Spell(Character& caster, std::string_view row) {
        return std::make_shared<CountingSpell>(
            caster, std::make_shared<SpellDefinition>(
                        engine::ReadValue<SpellDefinition>(engine::ContentValue::Parse(row, "spell"))));
    }

    std::shared_ptr<TestUnit> m_caster = Unit();
};

TEST_F(SpellCastTest, ASpellThatFiresByItselfCatchesUpOnTheCastsItMissed) {
    // A new spell counts its last cast as one cooldown ago, so 10 + 25 = 35 seconds hold three
    // casts of 10 and leave 5 towards the next.
    const auto spell = Spell(*m_caster, "{spellId: tick, trigger: Constant, chance: 1, cooldownSeconds: 10}");
    RunFor(25); // 35 seconds since the cast that the new spell counts as its last
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 3);
    EXPECT_NEAR(spell->RemainingCooldown(), 5, 0.1);
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 3);

    // Some 500 casts are due now, far more than a single call may make up for.
    RunFor(5000);
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 3 + ASpell::MAX_CATCH_UP_CASTS);
    spell->OnTimer(); // the time beyond the cap makes the next cast due at once
    EXPECT_EQ(spell->casts, 4 + ASpell::MAX_CATCH_UP_CASTS);
    EXPECT_NEAR(spell->RemainingCooldown(), 10, 0.1);
}

TEST_F(SpellCastTest, ATapAfterALongWaitCastsOnceAndAFullCooldownFollows) {
    const auto spell = Spell(*m_caster, "{spellId: zap, trigger: Castable, chance: 1, cooldownSeconds: 10}");
    RunFor(5000);
    // A tapped spell doesn't catch up: the long wait yields one cast, and the second tap falls
    // into the new cooldown.
    spell->PlayerCast();
    EXPECT_EQ(spell->casts, 1);
    EXPECT_NEAR(spell->RemainingCooldown(), 10, 0.1);
    spell->PlayerCast();
    EXPECT_EQ(spell->casts, 1);
}

TEST_F(SpellCastTest, TheDeadCastOnlyTheirDeathSpellsAndTheOpponentNeverAimsAtItsEnemysDungeon) {
    const auto onDeath = Spell(*m_caster, "{spellId: last, trigger: OnDeath, chance: 1}");
    const auto onHurt = Spell(*m_caster, "{spellId: ouch, trigger: WhenDamaged, chance: 1}");
    // The cast while alive shows that the trigger works, so the missing one after the kill is due
    // to the death.
    onHurt->WhenDamageReceived();
    EXPECT_EQ(onHurt->casts, 1);
    m_caster->Kill();
    onHurt->WhenDamageReceived();
    onDeath->WhenDied();
    EXPECT_EQ(onHurt->casts, 1);
    EXPECT_EQ(onDeath->casts, 1);

    const auto opponent = Unit();
    opponent->SetTeam(Teams::Enemy);
    const auto curse = Spell(*opponent, "{spellId: hex, trigger: OnTap, chance: 1, targetLocation: EnemyDungeon}");
    curse->OnTap();
    EXPECT_EQ(curse->casts, 0);
}

TEST_F(SpellCastTest, APassiveSpellRunsOnceUntilItIsStopped) {
    // A constant spell without a cooldown is passive.
    const auto spell = Spell(*m_caster, "{spellId: aura, trigger: Constant, chance: 1}");
    ASSERT_TRUE(spell->IsPassive());
    spell->OnTimer();
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 1);
    spell->StopAllEffects();
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 2);
}

TEST_F(SpellCastTest, ASpellTakenFromItsOwnerDuringItsCastLivesUntilTheCastEnds) {
    std::shared_ptr<CountingSpell> owned = Spell(*m_caster, "{spellId: swap, trigger: OnTap, chance: 1}");
    const std::weak_ptr<CountingSpell> watch = owned;
    bool aliveAfterSwap = false;
    // The callback runs inside the cast and drops the only outside reference, so the spell has to
    // hold itself until the cast returns.
    owned->duringCast = [&] {
        owned.reset();
        aliveAfterSwap = !watch.expired();
    };
    // The pointer dangles once OnTap returns; only the weak pointer may be asked after that.
    CountingSpell* const caster = owned.get(); // nothing but the cast itself holds the spell from here
    caster->OnTap();
    EXPECT_TRUE(aliveAfterSwap);
    EXPECT_TRUE(watch.expired());
}

} // namespace
} // namespace vusk::game
