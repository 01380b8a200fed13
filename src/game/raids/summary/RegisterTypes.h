/*
 * Declares the one function that registers the raid summary types.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::game {

void RegisterRaidSummaryTypes(engine::TypeRegistry& types);

} // namespace vusk::game
