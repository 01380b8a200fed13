#pragma once

#include "engine/Diagnostics.h"
#include "platform/IDeviceInfo.h"

#include <functional>

#include <string>

namespace vusk::engine {
class IFileSystem;
}

namespace vusk::desktop {

/// Describes this machine and this build as a phone would describe itself. The game services are always there, as the
/// local stand-in provides them.
class LocalDeviceInfo final : public platform::IDeviceInfo {
public:
    /// The file in the data folder that holds the device's identifier.
    static constexpr const char* IDENTIFIER_FILE = "device-id";

    /// With a data folder the device has an identifier of its own, kept there: the same for every run on that folder,
    /// and told to nobody but the online platform. Without one it has none, as a device that tells nothing.
    explicit LocalDeviceInfo(engine::IFileSystem* dataFolder = nullptr);
    /// With the identifier already taken from the data folder.
    explicit LocalDeviceInfo(std::string identifier);

    const platform::DeviceParameters& Parameters() const override { return m_parameters; }
    bool HasGameServices(bool /*wanted*/) override { return m_hasGameServices; }

    /// As a device without the platform's game services.
    void SetHasGameServices(bool hasGameServices) { m_hasGameServices = hasGameServices; }

    /// The identifier kept in the folder, or a new one that is kept there from now on. It is made of random bytes, not
    /// of anything that the machine would tell, and has the form of a 40-digit hexadecimal digest.
    /// What goes wrong is told to `warn`, so that this can be done before anyone listens to the log.
    static std::string DeviceIdentifier(engine::IFileSystem& dataFolder,
                                        const std::function<void(std::string_view)>& warn = engine::LogWarning);

private:
    platform::DeviceParameters m_parameters;
    bool m_hasGameServices = true;
};

} // namespace vusk::desktop
