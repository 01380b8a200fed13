#pragma once

#include "vorlan/storage/KeyValue.h"

#include <vector>

namespace vusk::Vorlan {

/// An entry that holds Values in order. A bad index throws std::out_of_range.
class ListValue final : public KeyValue {
public:
    using KeyValue::KeyValue;

    int Count() const { return static_cast<int>(m_collection.size()); }
    const Value& operator[](int index) const { return m_collection.at(index); }
    auto begin() const { return m_collection.begin(); }
    auto end() const { return m_collection.end(); }

    /// -1 when there is none.
    int IndexOf(const Value& item) const;
    bool Contains(const Value& item) const { return IndexOf(item) >= 0; }

    void Set(std::vector<Value> values);
    void Add(Value item);
    void Insert(int index, Value item);

    /// Inserts rather than replaces: the list grows by one.
    void SetItem(int index, Value item) { Insert(index, std::move(item)); }

    /// Removes the first equal element, and tells whether there was one.
    bool Remove(const Value& item);
    void RemoveAt(int index);
    void Clear();

    /// These two change memory only. FinishBulk then writes the whole list as one record.
    void BulkClear() { m_collection.clear(); }
    void BulkAdd(Value item);
    void FinishBulk() { RecordWhole(); }

    void WriteWhole(Journal& journal) const override;

private:
    bool TakeContents(KeyValue& other) override;
    void RequireIndex(int index, int last) const;

    std::vector<Value> m_collection;
};

} // namespace vusk::Vorlan
