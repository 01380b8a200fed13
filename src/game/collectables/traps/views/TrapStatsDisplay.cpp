/*
 * Fills the two number lines of a trap panel, or hides them for a trap with no charges. SetTrap
 * stores the trap first, because both refresh methods read the stored one and can also be called
 * alone later.
 */
#include "game/collectables/traps/views/TrapStatsDisplay.h"

#include "engine/scene/Node.h"
#include "game/app/format/NumberFormatter.h"
#include "game/collectables/traps/Trap.h"
#include "game/ui/widgets/UIExtensions.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::game {

void TrapStatsDisplay::Describe(engine::Type<TrapStatsDisplay>& type) {
    type.Field("maxCharges", &TrapStatsDisplay::m_maxCharges).Field("attackSpeed", &TrapStatsDisplay::m_attackSpeed);
}

void TrapStatsDisplay::SetTrap(std::shared_ptr<Trap> trap, Character::DungeonOfInterest location) {
    m_trap = std::move(trap);
    m_location = location;
    // A null trap is stored, which turns later refreshes into no-ops, but the visibility and texts
    // stay as they were.
    if (!m_trap) {
        return;
    }
    const bool hasCharges = m_trap->MaxCharges() != 0;
    // Hiding works on the children, so this component's own node stays as it is.
    for (engine::Node* child : GetNode().Children()) {
        UIExtensions::SetVisible(child, hasCharges);
    }
    if (hasCharges) {
        RefreshCharges();
        RefreshAttackSpeed();
    }
}

void TrapStatsDisplay::RefreshCharges() {
    if (m_trap) {
        UIExtensions::SetText(m_maxCharges.Get(), std::to_string(m_trap->MaxCharges()));
    }
}

void TrapStatsDisplay::RefreshAttackSpeed() {
    if (m_trap) {
        UIExtensions::SetText(m_attackSpeed.Get(), NumberFormatter::ToStringStandard(m_trap->GetRetriggerTime(), "N2"));
    }
}

} // namespace vusk::game
