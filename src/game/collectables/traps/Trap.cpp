#include "game/collectables/traps/Trap.h"

namespace vusk::game {

void Trap::SetCharges(int charges) {
    const int clamped = std::clamp(charges, 0, m_maxCharges);
    if (clamped != m_charges) {
        m_charges = clamped;
        ChargesChanged.Raise();
    }
}

} // namespace vusk::game
