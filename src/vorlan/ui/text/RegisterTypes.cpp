#include "vorlan/ui/text/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/ui/text/SmartText.h"

namespace vusk::Vorlan {

void RegisterTextTypes(engine::TypeRegistry& types) {
    types.Add<SmartText>();
}

} // namespace vusk::Vorlan
