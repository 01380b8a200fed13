/*
 * Feeds each input as a cloud save blob to two save factories, the small fake and the game's real
 * one, and aborts when a valid profile changes by being written and read again. An exception ends
 * the run too, as nothing here catches it.
 */
#include "engine/Engine.h"
#include "engine/content/ContentSource.h"
#include "engine/device/IClock.h"
#include "game/profile/cloud/ZVKCloudSaveFactory.h"
#include "support/FakeCloudGame.h"

#include <cstdlib>

using namespace vusk;

namespace {

/// No blob may throw, and one that is valid must come through being written and read again.
void Parse(std::string_view blob, Vorlan::ICloudSaveFactory& factory) {
    const Vorlan::CloudProfile copy(blob, false, factory);
    copy.ToString();
    if (copy.IsValid()) {
        const Vorlan::CloudProfile again(copy.CreateSaveBlob(), false, factory);
        // Validity comes first, so the identifiers are compared on a copy that was read.
        if (!again.IsValid() || again.ProfileSaveData() != copy.ProfileSaveData() ||
            again.CloudIdentifier()->CompareTo(*copy.CloudIdentifier()) != 0 ||
            again.CloudIdentifier()->ToString() != copy.CloudIdentifier()->ToString()) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto nothing = std::make_shared<engine::MemoryContent>();
    const engine::Engine engine({std::make_shared<engine::ManualClock>(), nothing, nothing});
    test::FakeCloudGame small;
    game::ZVKCloudSaveFactory real;
    Parse(AsText({data, size}), small);
    Parse(AsText({data, size}), real);
    return 0;
}
