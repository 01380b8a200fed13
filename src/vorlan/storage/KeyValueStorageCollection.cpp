/*
 * Applies changes to an ordered map and to a hash index that points into it, so the two must
 * change together. The index holds views of the map's own keys and iterators to its nodes, and is
 * valid only while those nodes live. Callers may keep an entry that has left the collection, so
 * its journal pointer is nulled when it is replaced, removed, cleared or not adopted, and it no
 * longer reaches a Journal that may be gone.
 */
#include "vorlan/storage/KeyValueStorageCollection.h"

#include "vorlan/storage/journal/Command.h"
#include "vorlan/storage/journal/Journal.h"

namespace vusk::Vorlan {

KeyValueStorageCollection::~KeyValueStorageCollection() {
    DetachAll();
}

template <class Entry, class Contents>
std::shared_ptr<Entry> KeyValueStorageCollection::UpdateEntry(std::string_view key, Contents contents) {
    if (auto entry = Find<Entry>(key)) {
        entry->Set(std::move(contents));
        return entry;
    }
    auto entry = std::make_shared<Entry>(std::string(key), m_journal);
    // Filled before it is inserted, so an exception here leaves both maps as they were.
    entry->Set(std::move(contents));
    const auto [position, added] = m_entries.try_emplace(entry->Key());
    if (added) {
        m_byKey.emplace(position->first, position);
    }
    // The node of a replaced entry is kept, so its key and position in m_byKey stay valid. For an
    // added key the old pointer is null.
    if (const auto replaced = std::exchange(position->second, entry)) {
        replaced->m_journal = nullptr;
    }
    return entry;
}

std::shared_ptr<SingleValue> KeyValueStorageCollection::SetValue(std::string_view key, Value value) {
    return UpdateEntry<SingleValue>(key, std::move(value));
}

std::shared_ptr<ListValue> KeyValueStorageCollection::SetList(std::string_view key, std::vector<Value> values) {
    return UpdateEntry<ListValue>(key, std::move(values));
}

std::shared_ptr<DictionaryValue> KeyValueStorageCollection::SetDictionary(std::string_view key,
                                                                          DictionaryValue::Members members) {
    return UpdateEntry<DictionaryValue>(key, std::move(members));
}

bool KeyValueStorageCollection::Remove(std::string_view key) {
    const auto found = m_byKey.find(key);
    if (found == m_byKey.end()) {
        return false;
    }
    const Entries::iterator position = found->second;
    position->second->Record(Command::Generic::REMOVE);
    position->second->m_journal = nullptr;
    // The index goes first, as its key is a view of the string in the map's node.
    m_byKey.erase(found);
    m_entries.erase(position);
    return true;
}

void KeyValueStorageCollection::Clear() {
    if (m_journal) {
        m_journal->AddCommand(Command::Generic::CLEAR, "");
    }
    DetachAll();
    m_byKey.clear();
    m_entries.clear();
}

void KeyValueStorageCollection::Adopt(KeyValueStorageCollection source) {
    DetachAll();
    // Emptied here, or the destructor of source would null the journals that are set below.
    Entries adopted = std::exchange(source.m_entries, {});
    for (auto& [key, entry] : adopted) {
        // Find still searches the old entries, so m_entries is replaced only after the loop.
        if (const auto held = Find(key); held && held->TakeContents(*entry)) {
            entry = held;
        }
        entry->m_journal = m_journal;
    }
    m_entries = std::move(adopted);
    IndexAll();
}

void KeyValueStorageCollection::IndexAll() {
    m_byKey.clear();
    m_byKey.reserve(m_entries.size());
    for (auto position = m_entries.begin(); position != m_entries.end(); ++position) {
        m_byKey.emplace(position->first, position);
    }
}

void KeyValueStorageCollection::DetachAll() {
    for (const auto& [key, entry] : m_entries) {
        entry->m_journal = nullptr;
    }
}

} // namespace vusk::Vorlan
