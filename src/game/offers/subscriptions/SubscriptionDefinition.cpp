/*
 * Binds the subscription row's fields to their data names and runs the three spells that the row
 * lists. The constructor puts a spell in each slot, Cast swaps them for a row's spells, and the
 * two time methods then move them on, with a pass of OnTimer after each step.
 */
#include "game/offers/subscriptions/SubscriptionDefinition.h"

#include "engine/content/Type.h"
#include "game/spells/ISpellCaster.h"
#include "game/spells/SpellFactory.h"

namespace vusk::game {

void SubscriptionDefinition::Describe(engine::Type<SubscriptionDefinition>& type) {
    type.Field("subscriptionId", &SubscriptionDefinition::m_subscriptionId)
        .Field("spellId1", &SubscriptionDefinition::m_spellId1)
        .Field("spellId2", &SubscriptionDefinition::m_spellId2)
        .Field("spellId3", &SubscriptionDefinition::m_spellId3)
        .Field("dailyChestId", &SubscriptionDefinition::m_dailyChestId);
}

namespace {

/// The caster of spells that do nothing.
class IdleCaster final : public NonCharacterCaster {};

} // namespace

BenefitSpells::BenefitSpells() {
    // The caster is static, so it does not end with the constructor while spells made with it live
    // on.
    static IdleCaster idle;
    for (auto& spell : m_spell) {
        spell = SpellFactory::CreateFromDefinitionID(idle, "");
    }
}

void BenefitSpells::Cast(const SubscriptionDefinition* row, ISpellCaster& caster) {
    // The old spells must be stopped before their slots are overwritten, since assigning to a slot
    // destroys the spell it held.
    Stop();
    const std::array<std::string, 3> ids =
        row ? std::array{row->SpellId1(), row->SpellId2(), row->SpellId3()} : std::array<std::string, 3>{};
    for (std::size_t slot = 0; slot < m_spell.size(); ++slot) {
        m_spell[slot] = SpellFactory::CreateFromDefinitionID(caster, ids[slot]);
    }
    for (auto& spell : m_spell) {
        spell->OnTimer();
    }
}

void BenefitSpells::Stop() {
    for (auto& spell : m_spell) {
        spell->StopAllEffects();
    }
}

void BenefitSpells::UpdateTime(double deltaTime) {
    for (auto& spell : m_spell) {
        spell->UpdateTime(deltaTime);
    }
    // A second loop, so that all three spells have the new time before OnTimer runs on the first.
    for (auto& spell : m_spell) {
        spell->OnTimer();
    }
}

void BenefitSpells::AddTime(double deltaTime) {
    for (auto& spell : m_spell) {
        spell->AddTime(deltaTime);
    }
    for (auto& spell : m_spell) {
        spell->OnTimer();
    }
}

} // namespace vusk::game
