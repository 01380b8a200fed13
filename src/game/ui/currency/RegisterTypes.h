/*
 * Declares the call that registers the currency display types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterCurrencyTypes(engine::TypeRegistry& types);

} // namespace vusk::game
