/*
 * Registers a credits row's name and type as fields of those names.
 */
#include "game/ui/settings/CreditsDefinition.h"

namespace vusk::game {

void CreditsDefinition::Describe(engine::Type<CreditsDefinition>& type) {
    type.Field("name", &CreditsDefinition::m_name).Field("type", &CreditsDefinition::m_type);
}

} // namespace vusk::game
