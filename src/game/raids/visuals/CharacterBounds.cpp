/*
 * Carries the two template corners into world space at each call and derives an ordered box and
 * the leading edge from them.
 */
#include "game/raids/visuals/CharacterBounds.h"

#include <algorithm>

namespace vusk::game {

void CharacterBounds::Describe(engine::Type<CharacterBounds>& type) {
    type.Field("boundsMin", &CharacterBounds::m_boundsMin).Field("boundsMax", &CharacterBounds::m_boundsMax);
}

engine::Vec3 CharacterBounds::WorldMin3d() const {
    return GetNode().World().Point({m_boundsMin.x, m_boundsMin.y, 0});
}

engine::Vec3 CharacterBounds::WorldMax3d() const {
    return GetNode().World().Point({m_boundsMax.x, m_boundsMax.y, 0});
}

CharacterBox CharacterBounds::GetBounds() const {
    const engine::Vec3 a = WorldMin3d();
    const engine::Vec3 b = WorldMax3d();
    // Mirroring can swap the corners, so each axis is sorted: x values of 40 and -60 give min -60
    // and max 40.
    return {{std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)},
            {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}};
}

float CharacterBounds::OffsetOfEdgeClosestToEnd(engine::Vec3 start, engine::Vec3 end) const {
    const float x = GetNode().Position().x;
    const float toMin = WorldMin().x - x;
    // A positive product means the min corner lies in the walking direction. With offsets -3 and
    // 3, walking from 0 to 10 gives -30, so 3 is returned; no movement along x also takes the max
    // corner.
    return (end.x - start.x) * toMin > 0 ? toMin : WorldMax().x - x;
}

} // namespace vusk::game
