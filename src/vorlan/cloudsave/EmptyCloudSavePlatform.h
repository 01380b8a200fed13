#pragma once

#include "vorlan/cloudsave/ACloudSavePlatform.h"

namespace vusk::Vorlan {

/// A cloud that keeps nothing: it never has a copy, so it never disagrees with the device.
class EmptyCloudSavePlatform final : public ACloudSavePlatform {
public:
    static void Describe(engine::Type<EmptyCloudSavePlatform>& type);

    void Initialise() override {}
    /// Ends after a frame.
    engine::Routine Load() override;
    void SaveCurrent() override {}
};

} // namespace vusk::Vorlan
