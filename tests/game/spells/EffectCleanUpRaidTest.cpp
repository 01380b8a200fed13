/*
 * Follows one ended effect out of the three kinds of unit that can carry it. The fixture adds a
 * trap manager to the usual raid set-up and registers effects by hand, without casting a spell.
 * The test starts an audit to get a living hero, gives the same effect to monster, trap and hero,
 * ends it, and then runs the registry's clean-up.
 */
#include "game/collectables/traps/Trap.h"
#include "game/collectables/traps/TrapManager.h"
#include "game/raids/RaidTest.h"
#include "game/spells/OngoingEffect.h"
#include "game/spells/SpellDefinition.h"
#include "game/spells/SpellEffectDefinition.h"

namespace vusk::game {
namespace {

/// Ended effects in a real audit, with a monster and a trap in the first room.
class EffectCleanUpRaidTest : public RaidTest {
protected:
    EffectCleanUpRaidTest() {
        // The trap manager has to exist before the boot, and its profile is loaded after it.
        auto& node = engine::Instantiate(engine::LoadTemplate("managers/TrapManager"), &m_managers);
        m_traps = node.GetComponent<TrapManager>();
        BootWithRooms(4);
        m_traps->LoadProfile();
        m_registry = ManagerCollection::Get<CharacterEffectManager>().Get();
    }

    /// A lasting effect, registered, that units take as one of their numbers.
    std::shared_ptr<OngoingEffect> Register(ISpellCaster& caster) {
        // The effect keeps the caster's address, so the caster has to outlive it. The id comes
        // from the registry, which keeps it distinct from other effects; units are later asked
        // about the effect by this id.
        auto effect = std::make_shared<OngoingEffect>();
        effect->Id = m_registry->TakeNextOngoingEffectId();
        effect->DurationSeconds = 10;
        effect->Caster = &caster;
        effect->SpellDefinition = std::make_shared<SpellDefinition>();
        effect->Definition = std::make_shared<SpellEffectDefinition>(engine::ReadValue<SpellEffectDefinition>(
            engine::ContentValue::Parse("{spellEffectId: slow, movementSpeedMultiplier: -0.5}", "row")));
        m_registry->AddOngoingEffect(effect);
        return effect;
    }

    // Neither pointer owns its manager.
    TrapManager* m_traps = nullptr;
    CharacterEffectManager* m_registry = nullptr;
};

TEST_F(EffectCleanUpRaidTest, AnEndedEffectLeavesMonstersTrapsAndHeroesOnTheNextFrame) {
    const auto monster = Place("nuf_common_slime", 0);
    auto trap = m_traps->GetTrapByStringId("trap-slam");
    trap->Unlock();
    trap->Adopt();
    // The trap takes its place in the defence before the audit starts.
    m_setups->GetDefenseSetup(DefenseSetupType::OwnAuditDefense)->AssignTrap(trap.get(), 0, 0);
    ASSERT_TRUE(m_raids->StartAuditAtEnvironment(RaidRow("L000_RAID_01"), 0, *m_rooms->GetCurrencyGeneratorGroup(0)));
    // One step of the fight is played before the party is asked for its living raiders.
    Fight(STEP);
    const auto heroes = m_raids->GetCurrentAudit()->Party()->AliveRaiders();
    ASSERT_FALSE(heroes.empty());
    const auto hero = heroes.front();

    const auto effect = Register(*monster);
    std::vector<ISpellTarget*> units = {monster.get(), trap.get(), hero.get()};
    for (ISpellTarget* unit : units) {
        ASSERT_TRUE(unit->AddOngoingEffect(*effect));
    }
    // Ended once, on the shared effect, and not unit by unit.
    effect->Terminate();
    for (ISpellTarget* unit : units) {
        EXPECT_TRUE(unit->HasOngoingEffect(effect->Id)) << "an ended id stays until the next frame";
    }
    // Called directly here in place of waiting for a frame. This one call has to clear the units'
    // ids as well as the registry's own list.
    m_registry->CleanUpRemovedEffects();
    EXPECT_FALSE(monster->HasOngoingEffect(effect->Id));
    EXPECT_FALSE(trap->HasOngoingEffect(effect->Id)) << "traps forget ended effects too";
    EXPECT_FALSE(hero->HasOngoingEffect(effect->Id));
    EXPECT_TRUE(m_registry->ActiveEffects().empty());
}

} // namespace
} // namespace vusk::game
