#pragma once

#include <functional>

namespace vusk::game {

class ISpellLocation;

/// Tells whether a target stands ahead of a reference point in the direction of a facing (only its sign counts). A
/// target exactly at the point is not in front. One shared instance is kept, whose predicate is made once, so that
/// targeting allocates nothing per cast.
class TargetInFront {
public:
    TargetInFront();
    TargetInFront(const TargetInFront&) = delete;
    TargetInFront& operator=(const TargetInFront&) = delete;

    static TargetInFront& CachedInstance();

    float ReferencePoint = 0;
    float Facing = 1;

    bool InFront(const ISpellLocation& target) const { return InFrontCalculation(target, ReferencePoint, Facing); }
    static bool InFrontCalculation(const ISpellLocation& target, float referencePoint, float facing);
    const std::function<bool(const ISpellLocation&)>& Predicate() const { return m_predicate; }

private:
    std::function<bool(const ISpellLocation&)> m_predicate;
};

} // namespace vusk::game
