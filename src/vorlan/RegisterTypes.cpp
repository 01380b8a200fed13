#include "vorlan/RegisterTypes.h"

namespace vusk::Vorlan {

void RegisterTypes([[maybe_unused]] engine::TypeRegistry& types) {}

} // namespace vusk::Vorlan
