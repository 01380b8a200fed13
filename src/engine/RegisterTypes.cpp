#include "engine/RegisterTypes.h"

namespace vusk::engine {

void RegisterTypes([[maybe_unused]] TypeRegistry& types) {}

} // namespace vusk::engine
