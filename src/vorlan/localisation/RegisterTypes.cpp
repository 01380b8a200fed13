/*
 * Adds the localisation singletons, the components that localise a node and SampleTexts to a type
 * registry in one call, so that callers need none of their headers.
 */
#include "vorlan/localisation/RegisterTypes.h"

#include "engine/content/TypeRegistry.h"
#include "vorlan/localisation/LiteralTextCheck.h"
#include "vorlan/localisation/Localisation.h"
#include "vorlan/localisation/LocaliseText.h"
#include "vorlan/localisation/LocalisedAssets.h"

namespace vusk::Vorlan {

void RegisterLocalisationTypes(engine::TypeRegistry& types) {
    types.Add<Localisation, LocalisationImage, LocalisationMaterial, LocaliseText, LocaliseImage, LocaliseMaterial,
              SampleTexts>();
}

} // namespace vusk::Vorlan
