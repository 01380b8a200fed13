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
    entry->Set(std::move(contents));
    if (const auto replaced = std::exchange(m_entries[entry->Key()], entry)) {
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
    const auto found = m_entries.find(key);
    if (found == m_entries.end()) {
        return false;
    }
    found->second->Record(Command::Generic::REMOVE);
    found->second->m_journal = nullptr;
    m_entries.erase(found);
    return true;
}

void KeyValueStorageCollection::Clear() {
    if (m_journal) {
        m_journal->AddCommand(Command::Generic::CLEAR, "");
    }
    DetachAll();
    m_entries.clear();
}

void KeyValueStorageCollection::Adopt(KeyValueStorageCollection source) {
    DetachAll();
    Entries adopted = std::exchange(source.m_entries, {});
    for (auto& [key, entry] : adopted) {
        if (const auto held = Find(key); held && held->TakeContents(*entry)) {
            entry = held;
        }
        entry->m_journal = m_journal;
    }
    m_entries = std::move(adopted);
}

void KeyValueStorageCollection::DetachAll() {
    for (const auto& [key, entry] : m_entries) {
        entry->m_journal = nullptr;
    }
}

} // namespace vusk::Vorlan
