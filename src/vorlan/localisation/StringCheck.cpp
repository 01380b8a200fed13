/*
 * Compares the built-in texts of all languages with each other and gathers every problem as text
 * instead of stopping at the first. CheckStrings walks the entries of each language, and
 * ProblemsOf looks up the same key in all languages. Since each language takes its turn as the
 * source, a missing placeholder is reported at the entry that lacks it.
 */
#include "vorlan/localisation/StringCheck.h"

#include "base/Format.h"
#include "base/Strings.h"
#include "vorlan/localisation/Language.h"
#include "vorlan/localisation/StringTable.h"

namespace vusk::Vorlan {
namespace {

/// Without their widths and formats, in which languages may differ.
std::set<std::string_view> PlaceholdersOf(std::string_view text) {
    std::set<std::string_view> names;
    // Names keep their opening brace, and a doubled brace is skipped whole: "{0:N2} of {{1}}"
    // gives only "{0". The views point into the text, which must outlive the set.
    for (std::size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        if (text.substr(at).starts_with("{{")) {
            ++at;
        } else {
            names.insert(text.substr(at, text.find_first_of(",:}", at) - at));
        }
    }
    return names;
}

std::vector<std::string> ProblemsOf(const StringTableEntry& entry) {
    // Find turns "Abc" into "ABC" before it looks, so comparing this entry with other languages
    // would tell nothing about it.
    if (entry.Key != ToUpper(entry.Key)) {
        return {"is not in upper case, and would never be found"};
    }
    std::vector<std::string> problems;
    for (const Language& language : Language::All()) {
        // The entry stays valid after this temporary pointer is gone, because the global map also
        // holds the table.
        const StringTableEntry* other = StringTable::BuiltIn(language)->Find(entry.Key);
        if (!other) {
            problems.push_back(Format("has no {0} text", language.ResourceName));
        } else if (!std::ranges::includes(PlaceholdersOf(entry.Value), PlaceholdersOf(other->Value))) {
            problems.push_back("lacks a placeholder of " + other->Where);
        }
    }
    return problems;
}

} // namespace

std::vector<std::string> CheckStrings() {
    std::vector<std::string> problems;
    for (const Language& language : Language::All()) {
        const std::shared_ptr<const StringTable> table = StringTable::BuiltIn(language);
        std::ranges::copy(table->Duplicates(), std::back_inserter(problems));
        for (const StringTableEntry& entry : table->Entries()) {
            for (const std::string& problem : ProblemsOf(entry)) {
                problems.push_back(Format("{0}: {1} {2}", entry.Where, entry.Key, problem));
            }
        }
    }
    return problems;
}

} // namespace vusk::Vorlan
