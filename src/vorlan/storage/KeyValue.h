#pragma once

#include "vorlan/storage/Value.h"

#include <initializer_list>

namespace vusk::Vorlan {

class Journal;

/// An entry of the store. Each change is journalled as it is made; one that throws changes and journals nothing.
///
/// Game code may keep an entry for as long as it likes. After an import the same object holds the imported contents.
/// Once its key has been removed or given to another kind of entry, it changes in memory only.
class KeyValue {
public:
    /// With no journal the entry changes in memory only.
    explicit KeyValue(std::string key, Journal* journal = nullptr) : m_key(std::move(key)), m_journal(journal) {}
    KeyValue(const KeyValue&) = delete;
    KeyValue& operator=(const KeyValue&) = delete;
    virtual ~KeyValue() = default;

    const std::string& Key() const { return m_key; }

    /// Adds the one record that brings back this entry as it stands.
    virtual void WriteWhole(Journal& journal) const = 0;

protected:
    void Record(std::string_view command, std::initializer_list<Value> arguments = {}) const;
    void RecordWhole() const;

    /// Throws std::invalid_argument for a null text. One in memory would make every later compaction fail.
    static void RequireStorable(const Value& value);

private:
    friend class KeyValueStorageCollection;

    /// Moves the contents of `other` here without a record, if it is of the same kind.
    virtual bool TakeContents(KeyValue& other) = 0;

    std::string m_key;
    Journal* m_journal;
};

} // namespace vusk::Vorlan
