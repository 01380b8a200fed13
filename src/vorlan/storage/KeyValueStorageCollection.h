#pragma once

#include "vorlan/storage/DictionaryValue.h"
#include "vorlan/storage/ListValue.h"
#include "vorlan/storage/SingleValue.h"

#include <map>
#include <memory>
#include <typeinfo>
#include <unordered_map>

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
        const auto found = m_byKey.find(key);
        if (found == m_byKey.end()) {
            return nullptr;
        }
        const std::shared_ptr<KeyValue>& entry = found->second->second;
        if constexpr (std::same_as<Entry, KeyValue>) {
            return entry;
        } else if constexpr (std::is_final_v<Entry>) {
            // A kind that nothing derives from is told by its type alone, which costs less than a cast.
            const KeyValue& held = *entry;
            return typeid(held) == typeid(Entry) ? std::static_pointer_cast<Entry>(entry) : nullptr;
        } else {
            return std::dynamic_pointer_cast<Entry>(entry);
        }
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

    void IndexAll();

    Journal* m_journal;
    Entries m_entries;
    /// The same entries by the hash of their keys. Keys share long beginnings, such as those of the rooms' generators,
    /// so that each step down the ordered map compares them again, and every change of the game looks its key up.
    /// Both the keys and the positions are those of m_entries, whose nodes stay where they are.
    std::unordered_map<std::string_view, Entries::iterator> m_byKey;
};

} // namespace vusk::Vorlan
