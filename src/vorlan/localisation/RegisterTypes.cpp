#include "vorlan/localisation/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::Vorlan {

void RegisterLocalisationTypes(engine::TypeRegistry& types) {
    types.Add<Localisation>();
}

} // namespace vusk::Vorlan
