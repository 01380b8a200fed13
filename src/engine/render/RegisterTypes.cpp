/*
 * Makes the cameras, sorting groups and sprite renderers known to the type registry in one call.
 */
#include "engine/render/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"

namespace vusk::engine {

void RegisterRenderTypes(TypeRegistry& types) {
    types.Add<Camera, SortingGroup, SpriteRenderer>();
}

} // namespace vusk::engine
