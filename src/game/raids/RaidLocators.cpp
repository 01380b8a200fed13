/*
 * Turns a floor's scene anchors into what the raid model works with: slot anchors found by range
 * band and slot, and positions and widths scaled by the start and end anchors.
 */
#include "game/raids/RaidLocators.h"

#include "engine/scene/Node.h"
#include "vorlan/core/ZVKLog.h"

#include <cmath>
#include <string>

namespace vusk::game {

void RaidLocators::Describe(engine::Type<RaidLocators>& type) {
    type.Field("start", &RaidLocators::m_start)
        .Field("end", &RaidLocators::m_end)
        .Field("defender", &RaidLocators::m_defender)
        .Field("attacker", &RaidLocators::m_attacker)
        .Field("trap", &RaidLocators::m_trap)
        .Field("raiderLocators", &RaidLocators::m_raiderLocators);
}

engine::Node* RaidLocators::GetRaiderLocator(Range range, int slotIndex) const {
    // The list is flat, band after band: band 1, slot 2 gives 1 * 3 + 2 = 5.
    const int index = static_cast<int>(range) * SLOTS_PER_BAND + slotIndex;
    if (index < 0 || index >= std::ssize(m_raiderLocators)) {
        Vorlan::ZVKLog::Error(std::to_string(index));
        return nullptr;
    }
    return m_raiderLocators[static_cast<std::size_t>(index)].Get();
}

float RaidLocators::StartX() const {
    return m_start ? m_start->LocalPosition().x : 0.0F;
}

float RaidLocators::EndX() const {
    return m_end ? m_end->LocalPosition().x : 0.0F;
}

// With the start at -4 and the end at 4, x 2 gives 6 / 8 = 0.75, or 0.25 for a raider. The anchors
// must differ in x, and the result is not clamped.
float RaidLocators::GetLogicalPosition(float position, bool forRaider) const {
    const float start = StartX();
    const float p = (position - start) / (EndX() - start);
    return forRaider ? 1 - p : p;
}

float RaidLocators::GetLogicalSize(float size) const {
    return size / (std::fabs(StartX()) + std::fabs(EndX()));
}

} // namespace vusk::game
