/*
 * Binds the data fields "id" and "scale" to the members of a growth curve.
 */
#include "game/raids/ScaleDefinition.h"

namespace vusk::game {

void ScaleDefinition::Describe(engine::Type<ScaleDefinition>& type) {
    type.Field("id", &ScaleDefinition::m_id).Field("scale", &ScaleDefinition::m_scale);
}

} // namespace vusk::game
