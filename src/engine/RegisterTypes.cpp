#include "engine/RegisterTypes.h"

#include "engine/canvas/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"

namespace vusk::engine {

void RegisterTypes(TypeRegistry& types) {
    RegisterRenderTypes(types);
    RegisterCanvasTypes(types);
}

} // namespace vusk::engine
