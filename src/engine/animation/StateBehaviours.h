#pragma once

#include "engine/Diagnostics.h"
#include "engine/Global.h"
#include "engine/animation/StateBehaviour.h"

#include <map>
#include <memory>

namespace vusk::engine {

/// The behaviours that a controller's states may list. A feature adds its own where it registers its components.
class StateBehaviours {
public:
    using Factory = std::unique_ptr<StateBehaviour> (*)();

    template <class T>
    static void Add() {
        Global<StateBehaviours>().m_factories[ShortTypeName(typeid(T))] = []() -> std::unique_ptr<StateBehaviour> {
            return std::make_unique<T>();
        };
    }

    /// Null for an unknown name.
    static Factory Find(const std::string& name) {
        const auto& factories = Global<StateBehaviours>().m_factories;
        const auto found = factories.find(name);
        return found != factories.end() ? found->second : nullptr;
    }

private:
    std::map<std::string, Factory> m_factories;
};

} // namespace vusk::engine
