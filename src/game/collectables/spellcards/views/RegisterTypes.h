#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

/// The spell cards' widgets and their info page.
void RegisterSpellCardViewTypes(engine::TypeRegistry& types);

} // namespace vusk::game
