#include "vorlan/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/social/CrossPromo.h"

namespace vusk::Vorlan {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<CrossPromo>();
}

} // namespace vusk::Vorlan
