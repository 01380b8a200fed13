#include "vorlan/localisation/Localisation.h"

#include "vorlan/core/ZVKLog.h"

namespace vusk::Vorlan {

std::string Localisation::Translate(std::string_view id) {
    // TODO(localisation): load the string tables and look the key up.
    return "#" + std::string(id);
}

std::string Localisation::TranslateWithParameter(std::string_view id, const std::vector<FormatArg>& parameters) {
    const std::string pattern = Translate(id);
    try {
        return FormatList(Culture::Device(), pattern, parameters);
    } catch (const FormatError&) {
        ZVKLog::Warning("Exception while formatting string id: {0}, format string: {1}", id, pattern);
        return pattern;
    }
}

} // namespace vusk::Vorlan
