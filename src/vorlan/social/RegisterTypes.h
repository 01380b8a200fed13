/*
 * Declares the call that adds social types to a registry.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

void RegisterSocialTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
