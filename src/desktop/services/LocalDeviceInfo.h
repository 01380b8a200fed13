#pragma once

#include "platform/IDeviceInfo.h"

namespace vusk::desktop {

/// Describes this machine and this build as a phone would describe itself. The game services are always there, as the
/// local stand-in provides them.
class LocalDeviceInfo final : public platform::IDeviceInfo {
public:
    LocalDeviceInfo();

    const platform::DeviceParameters& Parameters() const override { return m_parameters; }
    bool HasGameServices(bool /*wanted*/) override { return m_hasGameServices; }

    /// As a device without the platform's game services.
    void SetHasGameServices(bool hasGameServices) { m_hasGameServices = hasGameServices; }

private:
    platform::DeviceParameters m_parameters;
    bool m_hasGameServices = true;
};

} // namespace vusk::desktop
