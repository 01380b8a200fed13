#include "vorlan/social/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/social/CrossPromo.h"
#include "vorlan/social/SocialSharing.h"

namespace vusk::Vorlan {

void RegisterSocialTypes(engine::TypeRegistry& types) {
    types.Add<CrossPromo>();
    types.Add<SocialSharing>();
}

} // namespace vusk::Vorlan
