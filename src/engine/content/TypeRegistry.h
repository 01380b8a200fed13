#pragma once

#include "engine/content/Type.h"

namespace vusk::engine {

/// The components that scenes and templates may name.
class TypeRegistry {
public:
    /// Adds classes under their own names, without namespaces.
    template <class... T>
    void Add() {
        (Add(TypeOf<T>().name, TypeOf<T>()), ...);
    }

    template <class T>
    void Add(std::string name) {
        Add(std::move(name), TypeOf<T>());
    }

    const TypeInfo* Find(std::string_view name) const;

private:
    void Add(std::string name, const TypeInfo& type);

    std::map<std::string, const TypeInfo*, std::less<>> m_types;
};

} // namespace vusk::engine
