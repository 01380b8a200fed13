/*
 * Checks how running effects add up to the figures the game asks for: tap damage, health bonus and
 * prestige add-on. Each test registers effects straight from short spell and effect rows, with
 * casters whose side and room it chooses, and then reads the static sums. No spell is cast, so
 * only the rows, the caster's place and the arguments decide what counts.
 */
#include "game/RegisterTypes.h"
#include "game/spells/CharacterEffectManager.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"
#include "support/EngineTest.h"
#include "vorlan/RegisterTypes.h"

#include <gtest/gtest.h>

namespace vusk::game {
namespace {

/// A caster standing in a room of a location, on a side.
class PlacedCaster final : public NonCharacterCaster {
public:
    PlacedCaster(Teams team, int environment, int room) : m_team(team), m_environment(environment), m_room(room) {}
    Teams Team() const override { return m_team; }
    int EnvironmentIndex() const override { return m_environment; }
    int RoomIndex() const override { return m_room; }

private:
    Teams m_team;
    int m_environment;
    int m_room;
};

class EffectSumsTest : public test::EngineTest {
protected:
    // Both sets of types are registered before the spawn, which finds the manager's component by
    // its name.
    EffectSumsTest() {
        Vorlan::RegisterTypes(m_engine->Types());
        RegisterTypes(m_engine->Types());
        m_registry = Spawn("{CharacterEffectManager: {}}").GetComponent<CharacterEffectManager>();
    }

    // Parses one row and returns it shared and read-only, the form in which an effect holds its
    // definitions.
    template <class Row>
    static std::shared_ptr<const Row> Read(std::string_view yaml) {
        return std::make_shared<Row>(engine::ReadValue<Row>(engine::ContentValue::Parse(yaml, "row")));
    }

    /// Registers a running effect of that spell and effect row, cast by `caster`.
    void Run(ISpellCaster& caster, std::string_view spell, std::string_view effect) {
        // Each effect gets a fresh id and refers to the caster by address. Keeping it in m_running
        // as well makes it last for the whole test, whatever the registry itself holds on to.
        auto running = std::make_shared<OngoingEffect>();
        running->Id = m_registry->TakeNextOngoingEffectId();
        running->DurationSeconds = 10;
        running->Caster = &caster;
        running->SpellDefinition = Read<SpellDefinition>(spell);
        running->Definition = Read<SpellEffectDefinition>(effect);
        m_registry->AddOngoingEffect(running);
        m_running.push_back(running);
    }

    engine::Ref<CharacterEffectManager> m_registry;
    std::vector<std::shared_ptr<OngoingEffect>> m_running;
};

// Neutral means 1 for a multiplier and 0 for a bonus or an add-on, so callers can apply the result
// without asking whether any effect runs.
TEST_F(EffectSumsTest, WithoutEffectsTheSumsAreNeutral) {
    const PlacedCaster unit(Teams::Player, 0, 0);
    EXPECT_EQ(CharacterEffectManager::GlobalTapDamageMultiplier(true), 1);
    EXPECT_EQ(CharacterEffectManager::RoomTapDamageMultiplier(0, 0), 1);
    EXPECT_EQ(CharacterEffectManager::GlobalHealthMultiplierBonus(true, unit), 0);
    EXPECT_EQ(CharacterEffectManager::GlobalDungeonDollarsAddOn(true), 0);
}

TEST_F(EffectSumsTest, TapDamageCountsForTheSideAndTheRoomItIsAimedAt) {
    PlacedCaster caster(Teams::Player, 1, 3);
    Run(caster, "{spellId: a, targetLocation: Global}", "{spellEffectId: a, tapDamageMultiplier: 0.5}");
    Run(caster, "{spellId: d, targetLocation: PlayersDungeon}", "{spellEffectId: d, tapDamageMultiplier: 0.25}");
    Run(caster, "{spellId: e, targetLocation: EnemyDungeon}", "{spellEffectId: e, tapDamageMultiplier: 2}");
    Run(caster, "{spellId: r, targetLocation: Room}", "{spellEffectId: r, tapDamageMultiplier: 1}");
    Run(caster, "{spellId: b, targetLocation: RoomBelow}", "{spellEffectId: b, tapDamageMultiplier: 3}");
    Run(caster, "{spellId: u, targetLocation: RoomAbove}", "{spellEffectId: u, tapDamageMultiplier: 5}");
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalTapDamageMultiplier(true), 1.75F);
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalTapDamageMultiplier(false), 3.5F);
    EXPECT_FLOAT_EQ(CharacterEffectManager::RoomTapDamageMultiplier(1, 3), 2);
    EXPECT_FLOAT_EQ(CharacterEffectManager::RoomTapDamageMultiplier(1, 2), 4);
    EXPECT_FLOAT_EQ(CharacterEffectManager::RoomTapDamageMultiplier(1, 4), 6);
    EXPECT_FLOAT_EQ(CharacterEffectManager::RoomTapDamageMultiplier(0, 3), 1) << "another location";
}

// The second argument decides whose effects count. Asked for our unit, the enemy's Global 0.2 is
// left out, so the result is 0.5 and not 0.7. Our own bonus is aimed at PlayersDungeon, so asking
// for the other side gives 0. The enemy's unit sees its own side's 0.2.
TEST_F(EffectSumsTest, AHealthBonusCountsOnlyForItsCastersSide) {
    PlacedCaster ours(Teams::Player, 0, 0);
    PlacedCaster theirs(Teams::Enemy, 0, 0);
    Run(ours, "{spellId: h, targetLocation: PlayersDungeon}", "{spellEffectId: h, baseHealthMultiplier: 0.5}");
    Run(theirs, "{spellId: t, targetLocation: Global}", "{spellEffectId: t, baseHealthMultiplier: 0.2}");
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalHealthMultiplierBonus(true, ours), 0.5F);
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalHealthMultiplierBonus(false, ours), 0);
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalHealthMultiplierBonus(false, theirs), 0.2F);
}

// The flag picks Enemies or Allies effects, and AllCharacters counts for both: 3 + 7 = 10 with
// true, 5 + 7 = 12 with false. The negative row is ignored; adding it would give 1 and 3.
TEST_F(EffectSumsTest, PrestigeAddOnsCountForTheKindOfWin) {
    PlacedCaster caster(Teams::Player, 0, 0);
    Run(caster, "{spellId: p, targetType: Enemies}", "{spellEffectId: p, dungeonDollarBonusIncrease: 3}");
    Run(caster, "{spellId: a, targetType: Allies}", "{spellEffectId: a, dungeonDollarBonusIncrease: 5}");
    Run(caster, "{spellId: b, targetType: AllCharacters}", "{spellEffectId: b, dungeonDollarBonusIncrease: 7}");
    Run(caster, "{spellId: n, targetType: AllCharacters}", "{spellEffectId: n, dungeonDollarBonusIncrease: -9}");
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalDungeonDollarsAddOn(true), 10);
    EXPECT_FLOAT_EQ(CharacterEffectManager::GlobalDungeonDollarsAddOn(false), 12);
}

} // namespace
} // namespace vusk::game
