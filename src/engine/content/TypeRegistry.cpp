/*
 * Keeps components' descriptions by name, as pointers that it does not own.
 */
#include "engine/content/TypeRegistry.h"

namespace vusk::engine {

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = m_types.find(name);
    return found != m_types.end() ? found->second : nullptr;
}

void TypeRegistry::Add(std::string name, const TypeInfo& type) {
    // emplace keeps an existing entry, so repeating the same pair does no harm.
    if (m_types.emplace(name, &type).first->second != &type) {
        throw std::logic_error("Two components are called " + name);
    }
}

} // namespace vusk::engine
