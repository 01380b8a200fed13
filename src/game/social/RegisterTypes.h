/*
 * Declares the single call that registers the social component types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterSocialTypes(engine::TypeRegistry& types);

} // namespace vusk::game
