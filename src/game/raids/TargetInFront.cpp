/*
 * Tests whether a target lies ahead of a point, through a predicate tied to one instance.
 */
#include "game/raids/TargetInFront.h"

#include "game/spells/ISpellLocation.h"

namespace vusk::game {

// The predicate captures this, so a copied object would go on reading the original's fields; hence
// the deleted copies.
TargetInFront::TargetInFront() : m_predicate([this](const ISpellLocation& target) { return InFront(target); }) {}

TargetInFront& TargetInFront::CachedInstance() {
    static TargetInFront instance;
    return instance;
}

// With the point at 5 and facing -1, a target at 3 gives 2 and is in front.
bool TargetInFront::InFrontCalculation(const ISpellLocation& target, float referencePoint, float facing) {
    return (target.RoomPosition() - referencePoint) * facing > 0;
}

} // namespace vusk::game
