#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/device/IClock.h"
#include "support/FakeCloudGame.h"

#include <cstdlib>

using namespace vusk;

/// No blob may throw, and one that is valid must come through being written and read again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto nothing = std::make_shared<engine::MemoryContent>();
    const engine::Engine engine({std::make_shared<engine::ManualClock>(), nothing, nothing});
    test::FakeCloudGame game;

    const Vorlan::CloudProfile copy(AsText({data, size}), false, game);
    copy.ToString();
    if (copy.IsValid()) {
        const Vorlan::CloudProfile again(copy.CreateSaveBlob(), false, game);
        if (!again.IsValid() || again.ProfileSaveData() != copy.ProfileSaveData() ||
            again.CloudIdentifier()->CompareTo(*copy.CloudIdentifier()) != 0) {
            std::abort();
        }
    }
    return 0;
}
