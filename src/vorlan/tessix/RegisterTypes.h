/*
 * Declares the registration function; a forward declaration of the registry is enough.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

void RegisterTessixTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
