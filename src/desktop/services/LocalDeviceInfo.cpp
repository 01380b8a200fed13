#include "desktop/services/LocalDeviceInfo.h"

#include "base/Culture.h"
#include "desktop/Version.h"

#include <sys/utsname.h>

namespace vusk::desktop {

LocalDeviceInfo::LocalDeviceInfo() {
    m_parameters.appVersion = Version();
    m_parameters.appVersionCode = Version();
    m_parameters.bundleIdentifier = "vusk";
    m_parameters.deviceName = "Desktop";
    m_parameters.deviceShortName = "Desktop";

    const Culture& culture = Culture::Device();
    const std::string& name = culture.Name();
    m_parameters.language = name.substr(0, name.find('-'));
    if (const std::size_t dash = name.find('-'); dash != std::string::npos) {
        m_parameters.locale = name.substr(dash + 1);
    }
    const std::string englishName = culture.EnglishName();
    m_parameters.systemLanguage = englishName.substr(0, englishName.find(" ("));

    // The machine's own name and identity stay on it: none of them is needed to play.
    if (utsname system{}; uname(&system) == 0) {
        m_parameters.os = system.sysname;
        m_parameters.osVersion = system.release;
    }
}

} // namespace vusk::desktop
