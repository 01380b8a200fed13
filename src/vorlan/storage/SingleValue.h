#pragma once

#include "vorlan/storage/KeyValue.h"

namespace vusk::Vorlan {

/// An entry that holds one Value.
class SingleValue final : public KeyValue {
public:
    using KeyValue::KeyValue;

    const Value& Get() const { return m_value; }

    /// Writes a record even when nothing changes.
    void Set(Value value);

    void WriteWhole(Journal& journal) const override;

private:
    bool TakeContents(KeyValue& other) override;

    Value m_value;
};

} // namespace vusk::Vorlan
