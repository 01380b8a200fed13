/*
 * Binds the tap actions that content writes under "onClick" to the component's field.
 */
#include "game/dungeon/hitareas/PassthroughHitArea.h"

#include "engine/content/Type.h"

namespace vusk::game {

void PassthroughHitArea::Describe(engine::Type<PassthroughHitArea>& type) {
    type.Field("onClick", &PassthroughHitArea::m_onClick);
}

} // namespace vusk::game
