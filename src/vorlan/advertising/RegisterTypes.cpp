/*
 * Registers the hub alone, which in turn creates or is given its providers.
 */
#include "vorlan/advertising/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/advertising/Advertising.h"

namespace vusk::Vorlan {

void RegisterAdvertisingTypes(engine::TypeRegistry& types) {
    types.Add<Advertising>();
}

} // namespace vusk::Vorlan
