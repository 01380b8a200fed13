#pragma once

#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/ListValue.h"
#include "vorlan/storage/SingleValue.h"

#include <map>
#include <memory>

namespace vusk::Vorlan {

/// All entries of a store, by key. Entries are shared with whoever asks for them, and may outlive this.
class KeyValueStorageCollection {
public:
    using Entries = std::map<std::string, std::shared_ptr<KeyValue>, std::less<>>;

    /// Changes go to `journal`, if any, which must outlive this.
    explicit KeyValueStorageCollection(Journal* journal = nullptr) : m_journal(journal) {}
    KeyValueStorageCollection(KeyValueStorageCollection&&) = default;
    ~KeyValueStorageCollection();

    const Entries& All() const { return m_entries; }

    /// Null when the key is absent or holds another kind.
    template <std::derived_from<KeyValue> Entry = KeyValue>
    std::shared_ptr<Entry> Find(std::string_view key) const {
        const auto found = m_entries.find(key);
        return found == m_entries.end() ? nullptr : std::dynamic_pointer_cast<Entry>(found->second);
    }

    // Each of these replaces an entry of another kind.
    std::shared_ptr<SingleValue> SetValue(std::string_view key, Value value);
    std::shared_ptr<ListValue> SetList(std::string_view key, std::vector<Value> values);
    std::shared_ptr<DictionaryValue> SetDictionary(std::string_view key, DictionaryValue::Members members);

    bool Remove(std::string_view key);
    void Clear();

    /// Becomes equal to `source` without a record. An entry whose key and kind stay remains the same object.
    void Adopt(KeyValueStorageCollection source);

private:
    template <class Entry, class Contents>
    std::shared_ptr<Entry> UpdateEntry(std::string_view key, Contents contents);
    void DetachAll();

    Journal* m_journal;
    Entries m_entries;
};

} // namespace vusk::Vorlan
