/*
 * Writes a monster's attack kind, damage range, attack cooldown and walking speed into four text
 * fields. SetDefender stores the monster and draws all four; the last three can then be redrawn
 * one at a time through the Refresh methods. The monster is held weakly, and a redraw after it is
 * gone leaves the text as it stands.
 */
#include "game/collectables/monsters/MonsterStatsDisplay.h"

#include "game/app/format/NumberFormatter.h"
#include "game/collectables/characters/Defender.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

#include <cmath>

namespace vusk::game {

void MonsterStatsDisplay::Describe(engine::Type<MonsterStatsDisplay>& type) {
    type.Field("attackDamage", &MonsterStatsDisplay::m_attackDamage)
        .Field("attackRange", &MonsterStatsDisplay::m_attackRange)
        .Field("attackSpeed", &MonsterStatsDisplay::m_attackSpeed)
        .Field("moveSpeed", &MonsterStatsDisplay::m_moveSpeed);
}

void MonsterStatsDisplay::SetDefender(const std::shared_ptr<Defender>& defender,
                                      Character::DungeonOfInterest location) {
    m_defender = defender;
    m_location = location;
    // A null monster still replaces the old one, but the texts are not cleared.
    if (!defender) {
        return;
    }
    // The attack kind comes from the definition and has no refresh of its own.
    UIExtensions::SetLocalisedText(m_attackRange.Get(),
                                   Format("ATTACK_TYPE_{0}", ToString(defender->Definition().AttackRange())));
    RefreshAttackDamage();
    RefreshAttackSpeed();
    RefreshMovementSpeed();
}

// Both ends pass through the effects separately and are then rounded down: 10.9 and 15.2 after the
// effects read "10-15".
void MonsterStatsDisplay::RefreshAttackDamage() {
    const auto defender = m_defender.lock();
    if (!defender) {
        return;
    }
    // The unit's own running effects raise what it deals, wherever it stands.
    const auto low = static_cast<long long>(
        std::floor(defender->ModifyAttackDamage(static_cast<float>(defender->DetermineMinDamage()))));
    const auto high = static_cast<long long>(
        std::floor(defender->ModifyAttackDamage(static_cast<float>(defender->DetermineMaxDamage()))));
    UIExtensions::SetText(m_attackDamage.Get(), "{0}-{1}",
                          {NumberFormatter::ToStringStandard(low), NumberFormatter::ToStringStandard(high)});
}

void MonsterStatsDisplay::RefreshAttackSpeed() {
    // The value is a cooldown time, so a smaller number means a faster attacker.
    if (const auto defender = m_defender.lock()) {
        UIExtensions::SetText(m_attackSpeed.Get(),
                              NumberFormatter::ToStringStandard(defender->DetermineAttackCooldownTime(), "N2"));
    }
}

void MonsterStatsDisplay::RefreshMovementSpeed() {
    if (const auto defender = m_defender.lock()) {
        UIExtensions::SetLocalisedText(m_moveSpeed.Get(), defender->Definition().MovementSpeedTypeID());
    }
}

} // namespace vusk::game
