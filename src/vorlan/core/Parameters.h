#pragma once

#include "base/Tracked.h"
#include "platform/IDeviceInfo.h"

namespace vusk::Vorlan {

/// Where the game learns about the device, such as `Parameters::Device().language`, and how often it has been played.
/// The values of the build are in ProjectConfig.
class Parameters : public Tracked {
public:
    /// Counts this start as a session, and from then on every resume. Needs the key-value store.
    static Parameters& Instance();

    /// For engine::Global only.
    Parameters();

    /// Placeholders when the engine has no IDeviceInfo.
    static const platform::DeviceParameters& Device();
    static std::string DeviceType() { return Device().isTablet ? "tablet" : "phone"; }

    /// Starts and resumes since the store began.
    static int SessionCount();
    static void SetSessionCount(int count);
};

} // namespace vusk::Vorlan
