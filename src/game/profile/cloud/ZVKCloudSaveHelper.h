#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Keeps the profile and its copy in the cloud in step.
// TODO(profile/cloud): compare, save and restore.
class ZVKCloudSaveHelper final : public SingletonInstance<ZVKCloudSaveHelper> {
public:
    void AttemptSaveNow(bool /*forceNow*/) {}

    /// Ends once the cloud copy has been fetched and any disagreement with this device's has been settled.
    engine::Routine Initialise() { co_return; }
};

} // namespace vusk::game
