/*
 * Registers the box reference `m_skillField` with the type description as "skillField"; no logic
 * runs here.
 */
#include "game/collectables/monsters/SkillDisplay.h"

#include "game/collectables/monsters/SkillDescriptionBox.h"

namespace vusk::game {

void SkillDisplay::Describe(engine::Type<SkillDisplay>& type) {
    type.Field("skillField", &SkillDisplay::m_skillField);
}

} // namespace vusk::game
