#pragma once

#include "base/OrderedMap.h"
#include "vorlan/storage/KeyValue.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace vusk::Vorlan {

/// An entry that holds Values by name, in the order in which they were added.
///
/// Typed reads are exact and throw InvalidCast for a member of another kind, so the type is always spelled out:
/// `room->Get<double>("ElapsedTime", 0)`. A member without data reads as absent.
class DictionaryValue final : public KeyValue {
public:
    using Member = std::pair<std::string, Value>;
    using Members = std::vector<Member>;

    using KeyValue::KeyValue;

    int Count() const { return static_cast<int>(m_collection.size()); }
    auto begin() const { return m_collection.begin(); }
    auto end() const { return m_collection.end(); }
    bool ContainsKey(std::string_view name) const { return Find(name); }

    /// Null when absent. Good until the next change.
    const Value* Find(std::string_view name) const;

    template <ValueKind T>
    std::optional<T> TryGetValue(std::string_view name) const {
        const Value* value = Find(name);
        return value && value->HasData() ? std::optional(value->ToType<T>()) : std::nullopt;
    }

    template <ValueKind T>
    T Get(std::string_view name, std::type_identity_t<T> defaultValue = {}) const {
        return TryGetValue<T>(name).value_or(std::move(defaultValue));
    }

    /// Replaces all members. A repeated name throws std::invalid_argument.
    void Set(Members members);

    /// Adds or replaces one member. Writes no record when nothing changes.
    void Set(std::string_view name, Value value);

    /// Like Set, but throws std::invalid_argument rather than replace a different value.
    void Add(std::string_view name, Value value);

    bool Remove(std::string_view name);
    void Clear();

    /// These two change memory only. FinishBulk then writes the whole dictionary as one record.
    void BulkClear();
    void BulkSet(std::string_view name, Value value);
    void FinishBulk() { RecordWhole(); }

    void WriteWhole(Journal& journal) const override;

private:
    bool TakeContents(KeyValue& other) override;

    OrderedMap<std::string, Value> m_collection;
};

/// DictionaryValue::Get for an entry that may be absent.
template <ValueKind T>
T SafeGet(const std::shared_ptr<DictionaryValue>& dictionary, std::string_view name,
          std::type_identity_t<T> defaultValue = {}) {
    return dictionary ? dictionary->Get<T>(name, std::move(defaultValue)) : defaultValue;
}

} // namespace vusk::Vorlan
