#pragma once

#include "base/Event.h"
#include "engine/content/ContentSource.h"
#include "engine/scene/Component.h"

namespace vusk::game {

/// Fetches the tables, texts and settings that the operators publish.
// TODO(gameserver): nothing is fetched or cached yet.
class RemoteConfigManager final : public engine::Component {
public:
    engine::Routine UpdateRemoteConfig(bool /*forceRefresh*/) { co_return; }
    /// The version of the configuration in use; 0 for the one built in.
    int ConfigVersion() const { return 0; }
    engine::Routine GetCachedPayloads() { co_return; }

    /// One entry of a resource's key-value data.
    std::optional<std::string> GetRemoteValue(std::string_view /*resourceName*/, std::string_view /*key*/) const {
        return std::nullopt;
    }

    /// The files that a resource carries, or null. They can be taken only once.
    std::shared_ptr<const engine::IContentSource> GetRemoteAssetAndUnloadResource(std::string_view /*resourceName*/,
                                                                                  bool /*showWarning*/) {
        return nullptr;
    }

    /// After the remote configurations have been fetched anew.
    Event<> OnRemoteConfigsUpdated;
};

} // namespace vusk::game
