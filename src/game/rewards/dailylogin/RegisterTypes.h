/*
 * Declares the call that registers the daily login's component types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterDailyLoginTypes(engine::TypeRegistry& types);

} // namespace vusk::game
