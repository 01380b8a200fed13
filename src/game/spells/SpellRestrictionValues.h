#pragma once

#include "engine/content/Type.h"

namespace vusk::game {

/// How far effects may push a unit: its slowest walk (in distance units per second, 100 to a room) and its longest
/// attack cool-down in seconds.
struct SpellRestrictionValues {
    static void Describe(engine::Type<SpellRestrictionValues>& type) {
        type.Field("minSpeed", &SpellRestrictionValues::m_minSpeed)
            .Field("maxAttackCooldown", &SpellRestrictionValues::m_maxAttackCooldown);
    }

    float MinSpeed() const { return m_minSpeed; }
    float MaxAttackCooldown() const { return m_maxAttackCooldown; }

    float m_minSpeed = 0;
    float m_maxAttackCooldown = 0;
};

} // namespace vusk::game
