/*
 * Declares the one call that adds the localisation types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

void RegisterLocalisationTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
