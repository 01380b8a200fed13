#pragma once

#include "vorlan/core/Singleton.h"

namespace vusk::game {

/// Base of a component of which the open scenes hold one.
template <class T>
class SingletonInstance : public engine::Component {
public:
    /// Empty while there is none. Each such call searches all scenes, so do not poll for one that may be absent.
    static engine::Ref<T> Instance() {
        if (!Vorlan::detail::HeldInstance<T>()) {
            Vorlan::detail::FindInstance<T>();
        }
        return Vorlan::detail::HeldInstance<T>();
    }
};

} // namespace vusk::game
