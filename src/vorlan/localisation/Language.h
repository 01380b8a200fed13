#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vusk::engine {
template <class T>
class Type;
}

namespace vusk::Vorlan {

/// One of the languages that the game speaks, as listed in content/data/localisation/Languages.yaml.
struct Language {
    static void Describe(engine::Type<Language>& type);

    /// In display order, English first. Read once for the run; throws ContentError for a broken list.
    static const std::vector<Language>& All();

    std::string ResourceName; ///< "German": what the player's choice is stored as.
    std::string Code;         ///< "de": the name of its files in content/strings.
    std::string LanguageNameLocalisationKey;
    std::vector<std::string> DefaultForSystemLanguage; ///< Language codes, and "zh-Hant" for traditional Chinese.
    std::vector<std::string> Locale;                   ///< Cultures to try, in order, for writing numbers.
};

inline constexpr std::string_view ENGLISH_SYSTEM_LANGUAGE = "en";

/// The resource name of the first language that is the default for a system language. Empty when none is.
std::string FindDefaultResourceForSystemLanguage(std::span<const Language> languages, std::string_view systemLanguage);

/// The resource name that suits a device. It may be empty, or name a language that is not in the list.
std::string ResourceForDevice(std::span<const Language> languages, std::string_view languageCode,
                              std::string_view regionCode);

} // namespace vusk::Vorlan
