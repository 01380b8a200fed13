#pragma once

#include "game/app/managers/SingletonInstance.h"

namespace vusk::game {

/// Keeps the profile and its copy in the cloud in step.
// TODO(profile/cloud): compare, save and restore.
class ZVKCloudSaveHelper final : public SingletonInstance<ZVKCloudSaveHelper> {
public:
    void AttemptSaveNow(bool /*forceNow*/) {}
};

} // namespace vusk::game
