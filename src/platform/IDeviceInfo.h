#pragma once

#include <string>

namespace vusk::platform {

inline constexpr const char* UNKNOWN_PARAMETER = "unknown";

/// What is known of the device and of the installed build. The defaults are those of a device that tells nothing.
struct DeviceParameters {
    std::string appVersion = UNKNOWN_PARAMETER;
    std::string appVersionCode = UNKNOWN_PARAMETER;
    std::string bundleIdentifier = UNKNOWN_PARAMETER;
    std::string carrier = UNKNOWN_PARAMETER;
    std::string deviceName = UNKNOWN_PARAMETER;
    std::string deviceShortName = UNKNOWN_PARAMETER;
    std::string deviceManufacturer;
    bool isTablet = false;
    std::string language = "en";
    std::string locale = UNKNOWN_PARAMETER; ///< A region, such as "NZ".
    std::string systemLanguage = "English"; ///< The language by name, as the game's own list has it.
    std::string os = UNKNOWN_PARAMETER;
    std::string osVersion = UNKNOWN_PARAMETER;
    std::string udid = UNKNOWN_PARAMETER;
    std::string advertisingId = UNKNOWN_PARAMETER;
    std::string advertisingIdType = UNKNOWN_PARAMETER;
    bool isAdvertisingTrackingEnabled = false;
};

/// Answers questions about the device. What it cannot learn keeps its default.
class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;

    /// The same for the whole run.
    virtual const DeviceParameters& Parameters() const = 0;

    /// Whether IGameServices can be used. A device may offer to install them when they are `wanted`.
    virtual bool HasGameServices(bool wanted) = 0;
};

} // namespace vusk::platform
