/*
 * Fills one registry with the component types of animation, rendering, canvas and audio by passing
 * it to each part in turn.
 */
#include "engine/RegisterTypes.h"

#include "engine/animation/RegisterTypes.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/canvas/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"

namespace vusk::engine {

void RegisterTypes(TypeRegistry& types) {
    RegisterAnimationTypes(types);
    RegisterRenderTypes(types);
    RegisterCanvasTypes(types);
    RegisterAudioTypes(types);
}

} // namespace vusk::engine
