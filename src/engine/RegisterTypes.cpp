#include "engine/RegisterTypes.h"

#include "engine/render/RegisterTypes.h"

namespace vusk::engine {

void RegisterTypes(TypeRegistry& types) {
    RegisterRenderTypes(types);
}

} // namespace vusk::engine
