/*
 * Declares the registration call, forward-declaring TypeRegistry to keep includes light.
 */
#pragma once

namespace vusk::engine {
class TypeRegistry;
}

namespace vusk::Vorlan {

void RegisterAnalyticsTypes(engine::TypeRegistry& types);

} // namespace vusk::Vorlan
