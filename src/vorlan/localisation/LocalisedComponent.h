#pragma once

#include "engine/scene/Component.h"

namespace vusk::Vorlan {

/// Base of the components that keep a widget on their node in the player's language. One that is disabled misses a
/// change of language, and catches up when it is enabled again.
class LocalisedComponent : public engine::Component {
public:
    /// Brings the widget up to date now.
    virtual void OnLocalise() = 0;

    void OnEnable() override;
    void OnStart() override;
    void OnDisable() override;

private:
    bool m_hasStarted = false;
};

} // namespace vusk::Vorlan
