/*
 * Load gives up a single frame and then ends, without fetching a copy or raising an event.
 */
#include "vorlan/cloudsave/EmptyCloudSavePlatform.h"

#include "engine/content/Type.h"

namespace vusk::Vorlan {

void EmptyCloudSavePlatform::Describe(engine::Type<EmptyCloudSavePlatform>& type) {
    type.Base<ACloudSavePlatform>();
}

engine::Routine EmptyCloudSavePlatform::Load() {
    co_await engine::NextFrame();
}

} // namespace vusk::Vorlan
