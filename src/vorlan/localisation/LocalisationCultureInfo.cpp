/*
 * Keeps two cultures in an engine global, the current language's and the English one, and renews
 * both on each update. The language's locale codes are tried in order until one can be made. The
 * update reads Localisation::CurrentLanguage, so the name must be set before the call.
 */
#include "vorlan/localisation/LocalisationCultureInfo.h"

#include "base/Strings.h"
#include "vorlan/core/ZVKLog.h"
#include "vorlan/localisation/Localisation.h"

namespace vusk::Vorlan {
namespace {

struct Cultures {
    Culture current = Culture::Device();
    Culture english;
};

std::optional<Culture> CreateCultureInfoFromLanguageCode(std::string_view code) {
    std::optional<Culture> culture = Culture::Create(code);
    if (!culture) {
        // Only a warning, since the caller may have another code to try.
        ZVKLog::Warning("Couldn't create CultureInfo with code: {0}", code);
    }
    return culture;
}

Culture CreateEnglishCultureInfo() {
    // at() throws for an empty list or a first language without locales.
    const std::string& code = Language::All().at(0).Locale.at(0);
    const std::optional<Culture> culture = CreateCultureInfoFromLanguageCode(code);
    if (!culture) {
        ZVKLog::Error("Couldn't create English CultureInfo with code: {0}. Fall back to system {1}", code,
                      Culture::Device().EnglishName());
    }
    return culture.value_or(Culture::Device());
}

// The span points into the language list, which lasts for the run. An unknown or empty name gives
// an empty span.
std::span<const std::string> LocalesOf(std::string_view resourceName) {
    for (const Language& language : Language::All()) {
        if (EqualsIgnoreCase(language.ResourceName, resourceName)) {
            return language.Locale;
        }
    }
    return {};
}

} // namespace

const Culture& LocalisationCultureInfo::CultureInfo() {
    return engine::Global<Cultures>().current;
}

const Culture& LocalisationCultureInfo::EnglishCultureInfo() {
    return engine::Global<Cultures>().english;
}

void LocalisationCultureInfo::UpdateCultureInfo() {
    Cultures& cultures = engine::Global<Cultures>();
    // English goes in first, so it stays when the loop finds no culture that can be made.
    cultures.current = cultures.english = CreateEnglishCultureInfo();
    for (const std::string& code : LocalesOf(Localisation::CurrentLanguage())) {
        if (const std::optional<Culture> culture = CreateCultureInfoFromLanguageCode(code)) {
            cultures.current = *culture;
            return;
        }
    }
}

} // namespace vusk::Vorlan
