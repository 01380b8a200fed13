/*
 * Builds each language's table from content documents and finds texts in it. BuiltIn fills a table
 * on the first request and keeps it in a global map by language code. Add appends to a vector and
 * indexes each key by its position there, which Find then uses. A pointer from Find holds only
 * until the next Add, which may move the entries.
 */
#include "vorlan/localisation/StringTable.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "engine/content/Content.h"
#include "vorlan/localisation/Language.h"

namespace vusk::Vorlan {
namespace {

struct BuiltInTables {
    std::map<std::string, std::shared_ptr<const StringTable>> byCode;
};

/// Translators' spreadsheets guard a leading "=" with an apostrophe, and spell line breaks out.
std::string Unescape(std::string_view value) {
    // Only an apostrophe before "=" is dropped: "'=5" becomes "=5", while "'tis" stays as it is.
    return Replace(value.substr(value.starts_with("'=") ? 1 : 0), "\\n", "\n");
}

// An id without a to z is looked up as it stands, which spares Find a new string.
bool HasLowerCase(std::string_view id) {
    return std::ranges::any_of(id, [](char letter) { return letter >= 'a' && letter <= 'z'; });
}

std::shared_ptr<const StringTable> ReadBuiltIn(const Language& language) {
    const auto table = std::make_shared<StringTable>();
    for (const std::string& document : engine::Content::Documents("strings")) {
        // The slash makes the whole last part of the name match: "en" does not pick up a document
        // that ends in "/den".
        if (document.ends_with("/" + language.Code)) {
            table->Add(engine::Content::Document(document));
        }
    }
    return table;
}

} // namespace

std::shared_ptr<const StringTable> StringTable::BuiltIn(const Language& language) {
    // A reference to the map's own slot, so that the assignment below fills the map. An empty
    // table is kept too, and not read again.
    std::shared_ptr<const StringTable>& table = engine::Global<BuiltInTables>().byCode[language.Code];
    if (!table) {
        table = ReadBuiltIn(language);
    }
    return table;
}

void StringTable::Add(const engine::ContentValue& texts) {
    for (const auto& [key, value] : texts.Entries()) {
        // The size before the push is the position the new entry will get. For a known key the
        // index is left alone, so the first entry holds.
        const auto [known, isNew] = m_indexByKey.try_emplace(key.Text(), m_entries.size());
        if (isNew) {
            m_entries.push_back({key.Text(), Unescape(value.Text()), key.Where()});
        } else {
            m_duplicates.push_back(Format("{0}: Localisation: Key already exists in table {1} (see {2})", key.Where(),
                                          key.Text(), m_entries[known->second].Where));
        }
    }
}

const StringTableEntry* StringTable::Find(std::string_view id) const {
    // Never by a culture's rules: under Turkish ones an "i" does not become "I".
    const auto found = HasLowerCase(id) ? m_indexByKey.find(ToUpper(id)) : m_indexByKey.find(id);
    return found == m_indexByKey.end() ? nullptr : &m_entries[found->second];
}

} // namespace vusk::Vorlan
