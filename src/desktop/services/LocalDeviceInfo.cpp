/*
 * Fills in the device's parameters once, at construction, from the build's version, the device's
 * culture and uname; later reads return what was stored. The constructor with a folder first gets
 * the identifier from DeviceIdentifier and then delegates to the one that takes text, so a caller
 * may also do the two steps apart.
 */
#include "desktop/services/LocalDeviceInfo.h"

#include "base/Bytes.h"
#include "base/Culture.h"
#include "base/Hash.h"
#include "desktop/Version.h"
#include "engine/Diagnostics.h"
#include "engine/device/IFileSystem.h"

#include <array>
#include <sys/utsname.h>

namespace vusk::desktop {
namespace {

constexpr std::size_t IDENTIFIER_BYTES = 20;

// Accepts 20 * 2 = 40 digits in lower case only, so ToHex has to write lower case for a kept
// identifier to be recognised at the next start.
bool IsIdentifier(std::string_view text) {
    return text.size() == IDENTIFIER_BYTES * 2 && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

} // namespace

std::string LocalDeviceInfo::DeviceIdentifier(engine::IFileSystem& dataFolder,
                                              const std::function<void(std::string_view)>& warn) {
    try {
        if (dataFolder.Exists(IDENTIFIER_FILE)) {
            const std::vector<std::uint8_t> bytes = dataFolder.Read(IDENTIFIER_FILE);
            std::string text(bytes.begin(), bytes.end());
            // The line end written after the identifier is not part of it: 41 characters would
            // fail the check.
            while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) {
                text.pop_back();
            }
            if (IsIdentifier(text)) {
                return text;
            }
            warn("The device identifier in the data folder is damaged; the device takes a new one");
        }
    } catch (const engine::FileError& error) {
        warn(error.what());
    }
    // Reached when the file is missing, damaged or unreadable.
    std::array<std::uint8_t, IDENTIFIER_BYTES> random{};
    StrongRandomBytes(random);
    const std::string identifier = ToHex(random);
    try {
        dataFolder.WriteAtomically(IDENTIFIER_FILE, AsBytes(identifier + "\n"));
    } catch (const engine::DiskFull&) {
        // As below; the saved game tells the player of the full disk.
    } catch (const engine::FileError& error) {
        // It serves this run all the same; the next one makes another.
        warn(error.what());
    }
    return identifier;
}

LocalDeviceInfo::LocalDeviceInfo(engine::IFileSystem* dataFolder)
    : LocalDeviceInfo(dataFolder ? DeviceIdentifier(*dataFolder) : std::string()) {}

LocalDeviceInfo::LocalDeviceInfo(std::string identifier) {
    m_parameters.appVersion = Version();
    m_parameters.appVersionCode = Version();
    m_parameters.bundleIdentifier = "vusk";
    m_parameters.deviceName = "Desktop";
    m_parameters.deviceShortName = "Desktop";

    const Culture& culture = Culture::Device();
    const std::string& name = culture.Name();
    // "en-US" gives the language "en" and the locale "US". Without a hyphen, find returns npos,
    // the whole name is the language and the locale keeps its default.
    m_parameters.language = name.substr(0, name.find('-'));
    if (const std::size_t dash = name.find('-'); dash != std::string::npos) {
        m_parameters.locale = name.substr(dash + 1);
    }
    const std::string englishName = culture.EnglishName();
    // "English (United States)" becomes "English"; a name without a bracket stays whole.
    m_parameters.systemLanguage = englishName.substr(0, englishName.find(" ("));

    if (!identifier.empty()) {
        m_parameters.udid = std::move(identifier);
    }

    // The machine's own name and identity stay on it: none of them is needed to play.
    if (utsname system{}; uname(&system) == 0) {
        m_parameters.os = system.sysname;
        m_parameters.osVersion = system.release;
    }
}

} // namespace vusk::desktop
