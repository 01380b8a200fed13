/*
 * Declares the one call that registers the widget types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterWidgetTypes(engine::TypeRegistry& types);

} // namespace vusk::game
