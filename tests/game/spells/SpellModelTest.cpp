/*
 * Checks when a single spell casts and how its cool-down, its chance and the nesting limit hold it
 * back. The tests build CountingSpell objects from YAML rows, move the clock with Wait, send timer
 * ticks and events by hand, and then read the number of casts and the remaining cool-down. Time
 * has to pass before OnTimer is called, since the tick makes up for the periods gone by since the
 * cool-down began.
 */
#include "game/RegisterTypes.h"
#include "game/app/time/TimeManager.h"
#include "game/spells/ASpell.h"
#include "game/spells/CountingSpell.h"
#include "game/spells/ISpellTarget.h"
#include "game/spells/SpellCastDepth.h"
#include "game/spells/SpellDefinition.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"
#include "vorlan/storage/DictionaryValue.h"

#include <functional>

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

/// A caster whose side, life and auto-cast the test sets, and which counts the casts it is told of.
class FakeCaster final : public NonCharacterCaster {
public:
    Teams Team() const override { return team; }
    bool IsAlive() const override { return alive; }
    bool ShouldAutoCastCastableSpells() const override { return autoCast; }
    void OnSpellCast(ISpell& /*spell*/) override { ++told; }

    Teams team = Teams::Player;
    bool alive = true;
    bool autoCast = false;
    int told = 0;
};

class SpellModelTest : public test::EngineTest {
protected:
    SpellModelTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
    }

    std::shared_ptr<CountingSpell> Make(std::string_view row) {
        auto definition = std::make_shared<SpellDefinition>(
            engine::ReadValue<SpellDefinition>(engine::ContentValue::Parse(row, "row")));
        return std::make_shared<CountingSpell>(m_caster, std::move(definition));
    }

    // Moving the clock is not enough: CacheTime has to follow, so that the time held by
    // TimeManager moves along with it.
    void Wait(double seconds) {
        m_clock->Advance(seconds);
        TimeManager::Instance().CacheTime();
    }

    // Shared by all spells of a test. As a fixture member it outlives them, since they are locals
    // of the test body.
    FakeCaster m_caster;
};

// The two rows differ in their trigger: Constant goes off on the timer by itself, while Castable
// waits for the player unless the caster casts for them.
constexpr const char* TIMED = "{spellId: t, trigger: Constant, chance: 1, cooldownSeconds: 10}";
constexpr const char* TAPPED = "{spellId: c, trigger: Castable, chance: 1, cooldownSeconds: 10}";

TEST_F(SpellModelTest, AfterTheCatchUpCapTheRhythmResumesWithOneRoll) {
    auto spell = Make(TIMED);
    spell->EnterCooldown();
    Wait(5000);
    // 5000 seconds hold 500 periods of 10 seconds, but one tick makes up for 100 at most. The rest
    // is dropped: the next tick casts once and starts a full cool-down, and the third finds the
    // spell cooling.
    spell->OnTimer();
    ASSERT_EQ(spell->casts, 100);
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 101);
    EXPECT_NEAR(spell->RemainingCooldown(), 10, 1e-6);
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 101);
}

TEST_F(SpellModelTest, AClockSetYearsAheadCatchesUpOnlyTheCap) {
    auto spell = Make("{spellId: t, trigger: Constant, chance: 1, cooldownSeconds: 0.01}");
    spell->EnterCooldown();
    // 1e9 seconds at 0.01 seconds a period are 1e11 periods, more than a 32-bit integer holds, and
    // the count must still come out as the cap.
    Wait(1e9);
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 100);
}

TEST_F(SpellModelTest, ACasterThatCastsForThePlayerCatchesUpItsTappedSpells) {
    m_caster.autoCast = true;
    auto spell = Make(TAPPED);
    spell->EnterCooldown();
    Wait(25);
    // Casts fall due at 10 and 20 seconds. The next is due at 30, so 5 seconds remain at 25: the
    // rhythm counts from the due times and not from the tick.
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 2);
    EXPECT_NEAR(spell->RemainingCooldown(), 5, 1e-6);
}

TEST_F(SpellModelTest, OnlyTheMatchingEventCastsAndWithoutCooldownEveryOneDoes) {
    auto spell = Make("{spellId: a, trigger: OnAttack, chance: 1}");
    spell->OnAttack(nullptr);
    spell->OnAttack(nullptr);
    spell->WhenAttacked(nullptr);
    spell->PlayerCast();
    spell->OnTimer();
    EXPECT_EQ(spell->casts, 2);
}

TEST_F(SpellModelTest, AFailedRollStillStartsTheCooldown) {
    auto spell = Make("{spellId: a, trigger: OnAttack, chance: 0, cooldownSeconds: 4}");
    // With a chance of 0 the roll cannot succeed, so the 4 seconds left can come only from the
    // attempt itself.
    spell->OnAttack(nullptr);
    EXPECT_EQ(spell->casts, 0);
    EXPECT_NEAR(spell->RemainingCooldown(), 4, 1e-6);
}

TEST_F(SpellModelTest, SpellsThatWakeEachOtherStopAtTheNestingLimit) {
    // A blow that wakes an on-heal spell, whose heal wakes the on-damage spell again, with no cool-down anywhere.
    auto onDamage = Make("{spellId: thorns, trigger: WhenDamaged, chance: 1}");
    auto onHeal = Make("{spellId: mend, trigger: WhenHealed, chance: 1}");
    onDamage->duringCast = [&] { onHeal->WhenHealed(); };
    onHeal->duringCast = [&] { onDamage->WhenDamageReceived(); };
    onDamage->WhenDamageReceived();
    EXPECT_EQ(onDamage->casts + onHeal->casts, SpellCastDepth::MAX_DEPTH);
    EXPECT_EQ(SpellCastDepth::Depth(), 0);
    // Once the loop has unwound, the next blow casts again.
    onDamage->duringCast = nullptr;
    onDamage->WhenDamageReceived();
    // The two spells took turns, so each made half of the casts, and the last blow adds one. The
    // sum relies on MAX_DEPTH being even.
    EXPECT_EQ(onDamage->casts, SpellCastDepth::MAX_DEPTH / 2 + 1);
}

TEST_F(SpellModelTest, OnlyATimedSpellKeepsItsCastTimes) {
    auto timed = Make(TIMED);
    timed->EnterCooldown();
    Wait(3);
    Vorlan::DictionaryValue stored("DEF-x");
    timed->SaveProfile(stored);
    EXPECT_EQ(stored.Count(), 2);

    // Time passes between saving and loading, so the equal times below show that moments are
    // stored and not seconds left.
    Wait(100);
    auto loaded = Make(TIMED);
    loaded->LoadProfile(&stored);
    EXPECT_EQ(loaded->NextCastTime(), timed->NextCastTime());
    EXPECT_EQ(loaded->PrevCastTime(), timed->PrevCastTime());

    Vorlan::DictionaryValue untouched("DEF-y");
    auto tapped = Make(TAPPED);
    tapped->SaveProfile(untouched);
    EXPECT_EQ(untouched.Count(), 0);
    const DateTime before = tapped->NextCastTime();
    // Even when handed the times of another spell, a tapped spell ignores them.
    tapped->LoadProfile(&stored);
    EXPECT_EQ(tapped->NextCastTime(), before);

    auto fresh = Make(TIMED);
    fresh->LoadProfile(nullptr);
    EXPECT_EQ(fresh->RemainingCooldown(), 0) << "with nothing stored the spell is ready";
}

} // namespace
} // namespace vusk::game
