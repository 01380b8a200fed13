#pragma once

#include "base/Event.h"
#include "engine/content/ContentSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "vorlan/tessix/AsyncTessixOperation.h"
#include "vorlan/tessix/services/RemoteConfigResource.h"

namespace vusk::Vorlan::Tessix {
class TessixManager;
namespace Services {
class RemoteConfigService;
}
} // namespace vusk::Vorlan::Tessix

namespace vusk::game {

/// Fetches the tables, texts and settings that the operators publish, or loads those kept from the last time, and
/// hands out the bundles among them, each once.
class RemoteConfigManager final : public engine::Component {
public:
    /// How long a routine waits for the configuration to settle once its request has completed.
    static constexpr double SETTLE_SECONDS = 5;

    static void Describe(engine::Type<RemoteConfigManager>& type);

    /// The version of the configuration that this build asks for.
    int ConfigVersion() const { return m_remoteConfigVersion; }

    /// Called by the hub with its platform client, before any request.
    void Initialise(Vorlan::Tessix::TessixManager* tessixManager);
    /// Lets go of every payload.
    void Shutdown();

    /// Asks the platform for the latest configuration and waits, within bounds, for its payloads. With
    /// `forceRefresh` the server is told of no resource held, so it sends them all.
    engine::Routine UpdateRemoteConfig(bool forceRefresh);
    /// Loads the payloads of the configuration held on the device, without the server.
    engine::Routine GetCachedPayloads();

    Vorlan::Tessix::RemoteConfigResourceRef GetRemoteResource(const std::string& resourceName) const;
    /// One entry of a resource's key-value data.
    std::optional<std::string> GetRemoteValue(std::string_view resourceName, std::string_view key) const;
    /// The files of the bundle that a resource carries, or null. A bundle is taken only once.
    std::shared_ptr<const engine::IContentSource> GetRemoteAssetAndUnloadResource(const std::string& resourceName,
                                                                                  bool showWarning);

    /// After the platform has reported the configuration, or its payloads, retrieved.
    Event<> OnRemoteConfigsUpdated;

private:
    Vorlan::Tessix::Services::RemoteConfigService* Service() const;
    void RemoteConfigsUpdated(bool success);
    engine::Routine WaitToSettle(std::shared_ptr<Vorlan::Tessix::AsyncTessixOperation<bool>> operation);

    int m_remoteConfigVersion = 9;
    Vorlan::Tessix::TessixManager* m_tessixManager = nullptr;
    bool m_waitingForRemoteConfigsToUpdate = false;
};

} // namespace vusk::game
