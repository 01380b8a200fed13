#pragma once

#include "base/Event.h"
#include "engine/scene/Component.h"

namespace vusk::Vorlan {

/// Passes on the platform's word that a key of its cloud storage has changed. Nothing in the game listens yet.
class CloudNotifications final : public engine::Component {
public:
    static void Describe(engine::Type<CloudNotifications>& type);

    /// Raised with the key.
    static Event<const std::string&>& OnKeyValueChangedEvent();

    /// Called by name from the platform's side.
    void OnKeyValueChanged(const std::string& key) { OnKeyValueChangedEvent().Raise(key); }
};

} // namespace vusk::Vorlan
