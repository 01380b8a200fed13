#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vusk::engine {
class ContentValue;
}

namespace vusk::Vorlan {

struct Language;

struct StringTableEntry {
    std::string Key;
    std::string Value; ///< Ready to show: its escapes are undone.
    std::string Where; ///< The file and line.
};

/// One language's texts by key, gathered from any number of files. Of two entries with one key, the first holds.
class StringTable {
public:
    /// The language's files of all features together, read once for the run. Empty when it has none.
    static std::shared_ptr<const StringTable> BuiltIn(const Language& language);

    /// Adds a flat map from keys to texts. Throws ContentError for anything else.
    void Add(const engine::ContentValue& texts);

    /// Keys are written in upper case and asked for in any. Null when there is none.
    const StringTableEntry* Find(std::string_view id) const;

    /// In the order in which they were added.
    const std::vector<StringTableEntry>& Entries() const { return m_entries; }
    /// A complaint for each entry that came too late for its key.
    const std::vector<std::string>& Duplicates() const { return m_duplicates; }

private:
    struct Hash : std::hash<std::string_view> {
        using is_transparent = void;
    };

    std::vector<StringTableEntry> m_entries;
    std::vector<std::string> m_duplicates;
    std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> m_indexByKey;
};

} // namespace vusk::Vorlan
