/*
 * Refuses content whose key lacks a text in some language. The codec stores the value, then checks
 * it inside Blame.
 */
#include "vorlan/localisation/LocalisationKey.h"

#include "base/Format.h"
#include "vorlan/localisation/Language.h"
#include "vorlan/localisation/StringTable.h"

void vusk::Vorlan::RequireTranslation(std::string_view key) {
    for (const Language& language : Language::All()) {
        // Asks the built-in tables only, so a key found just in a downloaded bundle is refused.
        if (!StringTable::BuiltIn(language)->Find(key)) {
            throw std::invalid_argument(Format("There is no {0} text for the key {1}", language.ResourceName, key));
        }
    }
}

void vusk::engine::Codec<vusk::Vorlan::LocalisationKey>::Read(Vorlan::LocalisationKey& value,
                                                              const ContentValue& written, const ReadContext&) {
    // Null becomes an empty key, which skips the check.
    value.assign(written.IsNull() ? "" : written.Text());
    if (!value.empty()) {
        written.Blame([&] { Vorlan::RequireTranslation(value); });
    }
}
