#include "game/raids/RaidLocators.h"

namespace vusk::game {

void RaidLocators::Describe(engine::Type<RaidLocators>& type) {
    type.Field("attackerLocator", &RaidLocators::m_attackerLocator)
        .Field("defenderLocator", &RaidLocators::m_defenderLocator)
        .Field("trapLocator", &RaidLocators::m_trapLocator);
}

} // namespace vusk::game
