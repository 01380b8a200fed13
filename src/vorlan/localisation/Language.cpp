/*
 * Gives access to the list of languages and maps a device's language and region codes to a
 * resource name. ResourceForDevice settles the special cases first, then looks the code up in the
 * list, and turns to English last.
 */
#include "vorlan/localisation/Language.h"

#include "base/Strings.h"
#include "engine/content/Content.h"
#include "engine/content/Type.h"

namespace vusk::Vorlan {
namespace {

struct LanguageList {
    std::vector<Language> languages =
        engine::ReadValue<std::vector<Language>>(engine::Content::Document("data/localisation/Languages"));
};

} // namespace

void Language::Describe(engine::Type<Language>& type) {
    type.Field("resourceName", &Language::ResourceName)
        .Field("code", &Language::Code)
        .Field("nameKey", &Language::LanguageNameLocalisationKey)
        .Field("defaultForSystemLanguage", &Language::DefaultForSystemLanguage)
        .Field("locale", &Language::Locale);
}

const std::vector<Language>& Language::All() {
    return engine::Global<LanguageList>().languages;
}

std::string FindDefaultResourceForSystemLanguage(std::span<const Language> languages, std::string_view systemLanguage) {
    for (const Language& language : languages) {
        // The comparison is exact, so case matters, and the first match in list order wins.
        if (std::ranges::count(language.DefaultForSystemLanguage, systemLanguage) > 0) {
            return language.ResourceName;
        }
    }
    return {};
}

std::string ResourceForDevice(std::span<const Language> languages, std::string_view languageCode,
                              std::string_view regionCode) {
    // Codes are brought to one case first, so "ES" with "mx" still gives "Spanish_Mexican".
    const std::string language = ToLower(languageCode);
    const std::string region = ToUpper(regionCode);
    if (language.starts_with("ms")) {
        return "Malay";
    }
    // Has to come before the general lookup, which ignores the region. "es" with "ES" goes on to
    // that lookup.
    if (language == "es" && (region == "MX" || region == "US")) {
        return "Spanish_Mexican";
    }
    // Other regions, such as "CN", are looked up as plain "zh" below.
    if (language == "zh" && (region == "TW" || region == "HK" || region == "MO")) {
        return FindDefaultResourceForSystemLanguage(languages, "zh-Hant");
    }
    // "in" is the withdrawn code for Indonesian, which some devices still report.
    if (language.starts_with("id") || language.starts_with("in")) {
        return FindDefaultResourceForSystemLanguage(languages, "id");
    }
    // A code that no language claims gets English, and an empty name if the list has no default
    // for "en" either.
    const std::string resource = FindDefaultResourceForSystemLanguage(languages, language);
    return resource.empty() ? FindDefaultResourceForSystemLanguage(languages, ENGLISH_SYSTEM_LANGUAGE) : resource;
}

} // namespace vusk::Vorlan
