/*
 * Declares the call that registers the generator, trophy and welcome-back classes.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterEconomyTypes(engine::TypeRegistry& types);

} // namespace vusk::game
