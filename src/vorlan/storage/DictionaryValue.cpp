/*
 * Keeps named values in memory and journals the changes to them. Changes to one member record a
 * small command of their own, while replacing all members records the dictionary as a whole. The
 * Bulk methods touch memory only, and the single-member Set and Clear use them after recording.
 */
#include "vorlan/storage/DictionaryValue.h"

#include "vorlan/storage/journal/Command.h"
#include "vorlan/storage/journal/Journal.h"

namespace vusk::Vorlan {

namespace {

std::invalid_argument Duplicate(const std::string& key, std::string_view name) {
    return std::invalid_argument("The stored dictionary " + key + " already has a member " + std::string(name));
}

} // namespace

const Value* DictionaryValue::Find(std::string_view name) const {
    return m_collection.Find(name);
}

void DictionaryValue::Set(Members members) {
    // The new members are gathered apart, so a value that cannot be stored or a repeated name
    // throws with the old members untouched and nothing recorded. Given a, b, a, the third one
    // throws.
    OrderedMap<std::string, Value> collection;
    for (auto& [name, value] : members) {
        RequireStorable(value);
        if (!collection.try_emplace(name, std::move(value)).second) {
            throw Duplicate(Key(), name);
        }
    }
    m_collection = std::move(collection);
    RecordWhole();
}

void DictionaryValue::Set(std::string_view name, Value value) {
    if (const Value* held = Find(name); !held || *held != value) {
        Record(Command::Dictionary::ADD, {name, value});
        BulkSet(name, std::move(value));
    }
}

void DictionaryValue::Add(std::string_view name, Value value) {
    // With a held as 1, adding a as 1 again passes through Set and records nothing, while adding
    // it as 2 throws.
    if (const Value* held = Find(name); held && *held != value) {
        throw Duplicate(Key(), name);
    }
    Set(name, std::move(value));
}

bool DictionaryValue::Remove(std::string_view name) {
    if (!ContainsKey(name)) {
        return false;
    }
    // Recorded before the erase, because name may be a view into the very key that the erase
    // destroys.
    Record(Command::Dictionary::REMOVE, {name});
    m_collection.erase(name);
    return true;
}

void DictionaryValue::Clear() {
    Record(Command::Dictionary::CLEAR);
    BulkClear();
}

void DictionaryValue::BulkClear() {
    m_collection.clear();
}

void DictionaryValue::BulkSet(std::string_view name, Value value) {
    RequireStorable(value);
    m_collection.insert_or_assign(name, std::move(value));
}

void DictionaryValue::WriteWhole(Journal& journal) const {
    std::vector<Value> arguments;
    arguments.reserve(2 * m_collection.size());
    // Names and values alternate, so a=1, b=2 becomes the four arguments a, 1, b, 2. An empty
    // dictionary still writes its command, with no arguments.
    for (const auto& [name, value] : m_collection) {
        arguments.emplace_back(name);
        arguments.push_back(value);
    }
    journal.AddCommand(Command::Dictionary::BULK_SET, Key(), arguments);
}

bool DictionaryValue::TakeContents(KeyValue& other) {
    // An entry of another kind gives null here, so nothing is taken and the result is false.
    auto* same = dynamic_cast<DictionaryValue*>(&other);
    if (same) {
        m_collection = std::move(same->m_collection);
    }
    return same;
}

} // namespace vusk::Vorlan
