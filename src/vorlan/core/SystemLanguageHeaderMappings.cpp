/*
 * Builds an "Accept-Language" value by a linear search through a table of language names and
 * codes. A language with a code comes first and English is the fallback; everything else gets the
 * English header.
 */
#include "vorlan/core/SystemLanguageHeaderMappings.h"

#include <array>
#include <utility>

namespace vusk::Vorlan {

namespace {
// An empty code marks a name that takes the English header. The size must grow with the list, or
// the added entry does not compile.
constexpr std::array<std::pair<std::string_view, std::string_view>, 45> CODES{{
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "be"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh-CN"},
    {"ChineseSimplified", "zh-CN"},
    {"ChineseTraditional", "zh-TW"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", ""},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "he"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "id"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"SerboCroatian", "sh"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"Malay", "ms"},
    {"Spanish_Mexican", "es-MX"},
    {"Unknown", ""},
}};
} // namespace

std::string SystemLanguageHeaderMappings::GetHeaderStringFromString(std::string_view name) {
    for (const auto& [language, code] : CODES) {
        // Without the check for an empty code, "English" would give a header that starts with a
        // comma.
        if (language == name && !code.empty()) {
            // "French" gives "fr,en;q=0.7,*;q=0.5": a code without a q counts as 1, so French is
            // preferred, then English, then any other.
            return std::string(code) + ",en;q=0.7,*;q=0.5";
        }
    }
    // English, Unknown and every name that is not in the table.
    return "en,*;q=0.5";
}

} // namespace vusk::Vorlan
