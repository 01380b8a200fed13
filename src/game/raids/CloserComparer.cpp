/*
 * Turns the gap between two targets' distances from a point into a signed whole number.
 */
#include "game/raids/CloserComparer.h"

#include "game/spells/ISpellLocation.h"

#include <cmath>

namespace vusk::game {

CloserComparer& CloserComparer::CachedInstance() {
    static CloserComparer instance;
    return instance;
}

int CloserComparer::Closer(const ISpellLocation& a, const ISpellLocation& b, float referencePoint) {
    const float difference =
        (std::fabs(a.RoomPosition() - referencePoint) - std::fabs(b.RoomPosition() - referencePoint)) * 10000.0F;
    // Truncation turns a gap of 0.00005, scaled to 0.5, into 0; a gap of 0.5 gives 5000.
    return static_cast<int>(std::trunc(difference));
}

} // namespace vusk::game
