/*
 * Adds the three hit area components to the type registry, from which content can then create them
 * by name.
 */
#include "game/dungeon/hitareas/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "game/dungeon/hitareas/HitArea.h"
#include "game/dungeon/hitareas/HitAreaRaycaster.h"
#include "game/dungeon/hitareas/PassthroughHitArea.h"

namespace vusk::game {

void RegisterHitAreaTypes(engine::TypeRegistry& types) {
    types.Add<HitArea, HitAreaRaycaster, PassthroughHitArea>();
}

} // namespace vusk::game
