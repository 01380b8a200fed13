/*
 * Edits the list in memory and passes an edit to the journal as a command of its own, or the whole
 * list at once through RecordWhole. Indexes and new values are checked before anything is recorded
 * or changed.
 */
#include "vorlan/storage/ListValue.h"

#include "vorlan/storage/journal/Command.h"
#include "vorlan/storage/journal/Journal.h"

#include <algorithm>

namespace vusk::Vorlan {

int ListValue::IndexOf(const Value& item) const {
    const auto found = std::find(begin(), end(), item);
    return found == end() ? -1 : static_cast<int>(found - begin());
}

void ListValue::Set(std::vector<Value> values) {
    std::ranges::for_each(values, RequireStorable);
    m_collection = std::move(values);
    RecordWhole();
}

void ListValue::Add(Value item) {
    BulkAdd(item);
    Record(Command::List::ADD, {std::move(item)});
}

void ListValue::Insert(int index, Value item) {
    // One past the end is allowed: with 3 elements, 0 to 3 pass here, while RemoveAt takes 0 to 2
    // and throws for every index of an empty list.
    RequireIndex(index, Count());
    RequireStorable(item);
    Record(Command::List::INSERT, {index, item});
    m_collection.insert(begin() + index, std::move(item));
}

bool ListValue::Remove(const Value& item) {
    // Recorded even when nothing matches, and before the erase, since item may refer to an element
    // of this list.
    Record(Command::List::REMOVE, {item});
    const int index = IndexOf(item);
    if (index >= 0) {
        m_collection.erase(begin() + index);
    }
    return index >= 0;
}

void ListValue::RemoveAt(int index) {
    RequireIndex(index, Count() - 1);
    Record(Command::List::REMOVE_AT, {index});
    m_collection.erase(begin() + index);
}

void ListValue::Clear() {
    Record(Command::List::CLEAR);
    m_collection.clear();
}

void ListValue::BulkAdd(Value item) {
    RequireStorable(item);
    m_collection.push_back(std::move(item));
}

void ListValue::WriteWhole(Journal& journal) const {
    journal.AddCommand(Command::List::BULK_SET, Key(), m_collection);
}

// Moves the contents over without a record. For another kind it returns false and changes neither
// entry.
bool ListValue::TakeContents(KeyValue& other) {
    auto* same = dynamic_cast<ListValue*>(&other);
    if (same) {
        m_collection = std::move(same->m_collection);
    }
    return same;
}

void ListValue::RequireIndex(int index, int last) const {
    if (index < 0 || index > last) {
        throw std::out_of_range("Index " + std::to_string(index) + " is outside the stored list " + Key());
    }
}

} // namespace vusk::Vorlan
