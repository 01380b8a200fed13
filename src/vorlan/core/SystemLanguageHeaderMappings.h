#pragma once

#include <string>
#include <string_view>

namespace vusk::Vorlan {

/// The "Accept-Language" header for a language, by the name that the game's list of languages gives it.
class SystemLanguageHeaderMappings {
public:
    /// Names match exactly; one that is not known gives the header of "Unknown", which asks for English.
    static std::string GetHeaderStringFromString(std::string_view name);
    static std::string GetCodeFromString(std::string_view name) { return GetHeaderStringFromString(name); }
};

} // namespace vusk::Vorlan
